#pragma once
// An online duel in a window (or the page): it makes or joins the room while
// the menu runs, loads the match from the relay's seed once both players are
// in, and holds each tick until both players' inputs for it are there. The
// frame loop asks `can_tick()` before every tick.
#include <memory>
#include <string>

#include "online/OnlineDuel.h"
#include "platform/core/Engine.h"

namespace rebound {

struct Options;

class OnlineGame : public rb::Service {
 public:
  // The room the command line asks for.
  explicit OnlineGame(const Options& options);
  // A room asked for on `server` ([ADDRESS:]PORT or a ws:// address), as the
  // menus do; `bots`: the autopilot drives this side's player; the rejoin
  // ticket is kept in `ticket_folder`.
  OnlineGame(const std::string& server, rb::net::SessionPlan plan, bool bots, std::string ticket_folder);
  ~OnlineGame() override;
  // Network work (any time).
  void update();
  // Between frames: the match starts once the room is full (loaded at once,
  // as a headless run loads it before its first tick, so both sides' first
  // tick is the same), and a tick runs once both inputs for it are in.
  bool can_tick();
  // Why online play stopped (empty while it goes on).
  const std::string& ended() const { return duel_->ended(); }
  // The match has been loaded.
  bool started() const { return started_; }
  online::OnlineDuel& duel() { return *duel_; }

  void poll_input() override { update(); }

 private:
  void start();

  std::unique_ptr<online::OnlineDuel> duel_;
  std::string ticket_folder_;
  bool bots_ = false;
  bool started_ = false, told_ = false;
};

}  // namespace rebound
