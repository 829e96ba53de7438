#pragma once
// One player's side of an online duel, as the relay sees it: it makes or
// joins a room, learns its seat and the seed, sends this player's input for
// each tick in order and collects both players' inputs by tick, keeps the
// round trip measured, sends digests, and reports what happens (a drop, a
// return, a loss by silence, a mismatch). Inputs are opaque bytes here: the
// match decides what they hold.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/Connection.h"

namespace rb::net {

struct SessionEvent {
  enum class Type {
    RoomCreated,  // code
    Started,      // both players are in: seat and seed known
    Rejoined,     // back in a match after a drop; the log so far is known
    PeerDropped,  // player
    PeerBack,     // player
    PeerLost,     // player: gone too long, loses
    PeerLeft,     // player: left the room on purpose
    OutOfStep,    // tick, digest (player 1's), other (player 2's)
    Refused,      // text: the server said no
    Closed,       // text: the connection ended
  };
  Type type;
  std::string text;
  int player = 0;
  uint32_t tick = 0;
  uint64_t digest = 0, other = 0;
};

struct SessionPlan {
  bool host = false;           // make a room; else join `code`
  std::string code;            // a normalised room code
  std::vector<uint8_t> token;  // with a code: take the seat back after a drop
  uint32_t colour = 0;         // 0xRRGGBB: this player's tank, as chosen here
                               // (| kColourMustDiffer: refused when player 1 has it)
};

class OnlineSession {
 public:
  // `now` in seconds on a steady clock, here and below.
  OnlineSession(std::unique_ptr<Connection> connection, SessionPlan plan, double now);

  // Does the network work that is due, waiting up to `wait_ms` for some.
  void update(double now, int wait_ms = 0);
  std::vector<SessionEvent> take_events();

  bool started() const { return started_; }
  bool closed() const { return closed_; }
  // Some frame came from the server (a refusal too): it was reached.
  bool heard_from_server() const { return heard_; }
  const std::string& code() const { return code_; }
  const std::vector<uint8_t>& token() const { return token_; }
  int player() const { return player_; }  // 1 or 2 once seated
  uint64_t seed() const { return seed_; }
  // Each player's colour as chosen on its own device (0xRRGGBB), once started.
  uint32_t colour(int player) const { return colours_[player == 2 ? 1 : 0]; }

  // This player's inputs go out one per tick, from tick 0 in order.
  uint32_t sent_ticks() const { return static_cast<uint32_t>(inputs_[player_ - 1].size()); }
  void send_input(const std::vector<uint8_t>& input);
  // That player's input for `tick` is known; both are.
  bool has_input(int player, uint32_t tick) const { return inputs_[player - 1].size() > tick; }
  bool ready(uint32_t tick) const { return has_input(1, tick) && has_input(2, tick); }
  const std::vector<uint8_t>& input(int player, uint32_t tick) const;
  void send_digest(uint32_t tick, uint64_t digest);
  // This player leaves the room on purpose: the other is told, and going
  // away now is no drop. Once only.
  void finish();
  bool finishing() const { return finished_; }

  // Round trips in milliseconds, this side's and the other player's (as
  // each measures its own to the relay); -1 before the first measure.
  int rtt_ms() const { return rtt_; }
  int peer_rtt_ms() const { return peer_rtt_; }
  // Both round trips are measured.
  bool measured() const { return rtt_ >= 0 && peer_rtt_ >= 0; }
  // The input delay, in ticks of 1/60 s, that covers the way from one
  // player through the relay to the other: about half the two round trips,
  // plus one tick, from 2 to 12.
  int suggested_delay() const;

 private:
  std::unique_ptr<Connection> connection_;
  SessionPlan plan_;
  bool started_ = false, closed_ = false, asked_ = false, heard_ = false, finished_ = false;
  std::string code_;
  std::vector<uint8_t> token_;
  int player_ = 1;
  uint64_t seed_ = 0;
  uint32_t colours_[2] = {0, 0};
  std::vector<std::vector<uint8_t>> inputs_[2];
  std::vector<SessionEvent> events_;
  double epoch_ = 0, last_ping_ = -1;
  int rtt_ = -1, peer_rtt_ = -1;

  void handle(const std::vector<uint8_t>& frame, double now);
  void ping(double now);
  void store(int player, uint32_t tick, const std::vector<uint8_t>& input);
  void close(SessionEvent::Type type, const std::string& why);
};

}  // namespace rb::net
