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
// online_dropped, online_rejoined, out_of_step (both sides then keep the
// match as a replay pair); a player who never comes back loses (its tank
// is taken out, so the match ends the usual way).
//
// The pause, RESTART and MENU travel as inputs too, so both sides act on
// them on the same tick (online_pause, online_resume, online_restart,
// online_left). A restart plays the next match in the same room: the
// room's ticks run on, and this match's tick 0 is the room's tick base_.
// The room is left on purpose (the other side told) by MENU, or by leave()
// once the match is decided.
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
  // The match was decided here.
  bool finished() const { return finished_; }
  // A player left the match for the menu (MENU, or the room left after the
  // match): its number, 0 while both play. ended() then says so as well.
  int left() const { return left_by_; }
  // This side leaves the room on purpose (after the match, or on quitting):
  // the other is told, and the rest of the match here waits for nobody.
  void leave();
  // Tests: at this room tick this side's tank is moved a little, so that
  // the two sides go out of step.
  void nudge_at(long tick) { nudge_tick_ = tick; }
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
  long base_ = 0;          // the room's tick of this match's tick 0
  bool restarting_ = false;
  bool paused_ = false;    // the panel is open on both sides
  int left_by_ = 0;        // acted on: that player left
  int peer_gone_ = 0;      // the relay says the other left the room
  long nudge_tick_ = -1;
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
  std::string keep_replay_pair(uint32_t tick);  // the file's name, or empty
  long next_tick() const;  // in room ticks; -1 outside a match
  int other() const { return 3 - session_->player(); }
};

}  // namespace online
