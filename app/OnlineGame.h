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
  explicit OnlineGame(const Options& options);
  ~OnlineGame() override;
  // Network work, and the match started once the room is full.
  void update();
  bool can_tick();
  // Why online play stopped (empty while it goes on).
  const std::string& ended() const { return duel_->ended(); }

  void poll_input() override { update(); }

 private:
  std::unique_ptr<online::OnlineDuel> duel_;
  std::string ticket_folder_;
  bool bots_ = false;
  bool started_ = false, told_ = false;
};

}  // namespace rebound
