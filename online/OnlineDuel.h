#pragma once
// An online duel on this device: the match runs in lockstep with the other
// side's. Both sides simulate the same match from the relay's seed; only
// each player's per-tick input travels. This side's input for tick t goes
// out for tick t + D (the input delay), and a tick runs only once both
// players' inputs for it are known: the caller asks can_step() before each
// tick (a window skips the tick, the headless runner waits).
//
// It also keeps the match's digest compared every 30 ticks, takes the
// delay from the measured round trip at each round start, and turns what
// the relay reports into events: online_joined, online_delay,
// online_dropped, online_rejoined, out_of_step; a player who never comes
// back loses (its tank is taken out, so the match ends the usual way).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "common/MatchInput.h"
#include "platform/core/Colour.h"
#include "platform/net/OnlineSession.h"

namespace online {

class OnlineDuel : public Complete::TickInputSource, public Complete::TickInputObserver {
 public:
  static constexpr int kDigestEvery = 30;  // ticks

  // A tank colour as it travels (0xRRGGBB; 0 for none, which shows the
  // player's default).
  static uint32_t pack_colour(const rb::Color& c);

  // `digest` folds the match's state (called at the end of a tick).
  OnlineDuel(std::unique_ptr<rb::net::OnlineSession> session, std::function<uint64_t()> digest);
  ~OnlineDuel() override;

  // Network work and the relay's news; waits up to `wait_ms` for some.
  void update(double now, int wait_ms = 0);
  rb::net::OnlineSession& session() { return *session_; }

  // The seat and seed are known, and both round trips (or a second has gone
  // by without the other's): the match may load (the feed is set then).
  bool ready_to_start(double now);
  void attach();  // feeds the match from now on
  void detach();  // the live devices again
  // The next tick's inputs are both here (or no match is running).
  bool can_step() const;
  // Why the duel cannot go on (empty while it can): out of step, the
  // connection lost, the server refused.
  const std::string& ended() const { return ended_; }
  // The match was decided here and the relay told.
  bool finished() const { return finished_; }
  // The other side is gone for now; the match waits.
  bool waiting_for_peer() const { return peer_away_; }
  int delay() const { return delay_; }
  // The next tick's input of this side went out long ago (a rejoin running
  // through the room's log): it may run at once, with no pacing.
  bool catching_up() const;

  // TickInputSource / TickInputObserver
  void match_begins() override;
  Complete::TickInput input_for(long tick) override;
  void live_tick(long tick, const Complete::TickInput& live) override;
  void used_tick(long tick, const Complete::TickInput& used) override;
  void match_over(long ticks) override;

 private:
  std::unique_ptr<rb::net::OnlineSession> session_;
  std::function<uint64_t()> digest_;
  // Whoever fed and heard the match before (a recorder keeps hearing it
  // through this one, so an online match is kept like any other).
  Complete::TickInputSource* was_source_ = nullptr;
  Complete::TickInputObserver* was_observer_ = nullptr;
  bool attached_ = false, begun_ = false, finished_ = false, peer_away_ = false;
  int lost_player_ = 0;     // never came back: plays no more inputs
  bool forfeit_done_ = false;
  int delay_ = 0;
  int last_round_ = 0;
  double started_at_ = -1;
  std::string ended_;

  // What this side shows while the other is away: the match's banner line.
  std::string notice_before_;
  bool notice_was_shown_ = false, notice_on_ = false;
  void show_notice(const std::string& text);
  void clear_notice();

  void handle(const rb::net::SessionEvent& e);
  void choose_delay();
  void take_out(int player);
  long next_tick() const;
};

}  // namespace online
