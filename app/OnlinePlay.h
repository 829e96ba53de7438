#pragma once
// Online play as the whole program has it, menus and match in one process:
// the lobby the menus ask for rooms (it makes the online game when HOST or
// JOIN is pressed, or at once for --host and --join), the frame loop's gate
// while a duel runs, and the pace of a headless run that plays one. Once
// the duel is over and the menu is back, it lets the duel go, so the next
// match on this device is fed by its own players again.
#include <memory>
#include <string>

#include "app/OnlineGame.h"
#include "online/OnlineLobby.h"
#include "platform/core/Engine.h"

namespace rebound {

struct Options;

class OnlinePlay : public online::Lobby, public rb::Service {
 public:
  // Installs itself as the lobby for as long as it lives.
  explicit OnlinePlay(const Options& options);
  ~OnlinePlay() override;

  // The room of --host or --join.
  void begin_from_command_line(const Options& options);
  // Asked before every tick.
  bool can_tick();
  // A headless run: while a duel is on, ticks go at a player's pace (60 a
  // second) and wait for the other side's inputs, as a window's would;
  // at other times the run goes as fast as it can. `ticks`: run so far.
  void pace(long ticks);

  // online::Lobby
  void host(const std::string& server) override;
  void join(const std::string& server, const std::string& code) override;
  void leave() override;
  Phase phase() const override;
  bool hosting() const override { return hosting_; }
  std::string server() const override { return server_; }
  std::string code() const override;
  bool take_unshown() override;
  online::Refusal refusal() const override { return refusal_; }
  std::string refusal_text() const override { return refusal_text_; }

  // rb::Service
  void poll_input() override;

 private:
  void ask(const std::string& server, rb::net::SessionPlan plan);
  void follow();

  std::unique_ptr<OnlineGame> game_;
  std::string ticket_folder_;
  bool bots_ = false;
  bool hosting_ = false;
  bool unshown_ = false;
  std::string code_;  // the code asked for or given
  std::string server_;
  online::Refusal refusal_ = online::Refusal::None;
  std::string refusal_text_;
  double paced_from_ = -1;
  long paced_ticks_ = 0;
};

}  // namespace rebound
