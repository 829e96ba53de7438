#include "app/OnlinePlay.h"

#include <algorithm>

#include "app/OnlineSeat.h"
#include "app/Options.h"
#include "common/GameNames.h"
#include "common/PlayerColors.h"
#include "online/RejoinTicket.h"
#include "platform/core/EventLog.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/net/Protocol.h"
#include "platform/store/Store.h"

namespace rebound {

OnlinePlay::OnlinePlay(const Options& o)
    : ticket_folder_(o.store_dir.empty() ? rb::Store::default_folder() : o.store_dir), bots_(!o.bots.empty()) {
  online::Lobby::install(this);
}

OnlinePlay::~OnlinePlay() {
  if (online::Lobby::installed() == this) online::Lobby::install(nullptr);
}

void OnlinePlay::begin_from_command_line(const Options& o) {
  refusal_ = online::Refusal::None;
  refusal_text_.clear();
  hosting_ = o.online.host;
  unshown_ = true;
  server_ = o.online.server;
  game_ = std::make_unique<OnlineGame>(o);
  code_ = game_->duel().session().code();
}

bool OnlinePlay::take_unshown() {
  const bool was = unshown_;
  unshown_ = false;
  return was;
}

void OnlinePlay::ask(const std::string& server, rb::net::SessionPlan plan) {
  game_.reset();
  refusal_ = online::Refusal::None;
  refusal_text_.clear();
  hosting_ = plan.host;
  unshown_ = false;
  code_ = plan.code;
  server_ = server;
  game_ = std::make_unique<OnlineGame>(server, std::move(plan), bots_, ticket_folder_);
}

void OnlinePlay::host(const std::string& server) {
  rb::net::SessionPlan plan;
  plan.host = true;
  plan.colour = online::OnlineDuel::pack_colour(Complete::stored_player_color(1));
  ask(server, std::move(plan));
}

void OnlinePlay::join(const std::string& server, const std::string& code) {
  rb::net::SessionPlan plan;
  plan.code = code;
  // A game that stopped mid-match takes its seat back with the same code.
  plan.token = online::RejoinTicket(ticket_folder_).load(code);
  // The player here can still pick another colour: one taken by player 1
  // is refused rather than changed.
  plan.colour = online::OnlineDuel::pack_colour(Complete::stored_player_color(1)) | rb::net::kColourMustDiffer;
  ask(server, std::move(plan));
}

void OnlinePlay::leave() {
  if (!game_ || game_->started()) return;
  game_.reset();
  rb::EventLog::emit("online_left", {{"role", hosting_ ? "host" : "join"}});
}

online::Lobby::Phase OnlinePlay::phase() const {
  if (!game_) return refusal_ == online::Refusal::None ? Phase::Idle : Phase::Refused;
  auto& session = game_->duel().session();
  if (game_->started() || session.started()) return Phase::Starting;
  if (hosting_ && !session.code().empty()) return Phase::Waiting;
  return Phase::Asking;
}

std::string OnlinePlay::code() const { return game_ ? game_->duel().session().code() : code_; }

void OnlinePlay::follow() {
  if (!game_) return;
  if (!game_->started() && !game_->ended().empty()) {
    // No room: the menu says why and the player may try again.
    refusal_text_ = game_->ended();
    refusal_ = online::classify_refusal(refusal_text_, game_->duel().session().heard_from_server());
    rb::EventLog::emit("online_refused", {{"reason", online::refusal_name(refusal_)}, {"text", refusal_text_}});
    game_.reset();
    return;
  }
  // The duel is over (or was cut short) and the menu is back.
  if (game_->started() && rb::SceneManager::active_scene_name() == scene_names::kMobilMenu) game_.reset();
}

void OnlinePlay::poll_input() {
  if (!game_) return;
  game_->update();
  follow();
}

bool OnlinePlay::can_tick() {
  if (!game_) return true;
  const bool go = game_->can_tick();
  follow();
  return go || !game_;
}

void OnlinePlay::pace(long ticks) {
  // A headless game leaves the room once the match is decided (a window
  // stays, for the winner screen and a match again): then there is nobody
  // to keep pace with.
  if (game_ && game_->duel().finished()) game_->duel().leave();
  if (!game_ || game_->duel().left() || !game_->duel().ended().empty()) {
    paced_from_ = -1;
    return;
  }
  online::OnlineDuel& duel = game_->duel();
  if (paced_from_ < 0 || duel.catching_up()) {
    paced_from_ = seconds_now();
    paced_ticks_ = ticks;
    return;
  }
  const double due = paced_from_ + static_cast<double>(ticks - paced_ticks_) / 60.0;
  // Held for the other side's input: wait on the network, not in a spin.
  const bool held = game_->started() && !duel.can_step() && duel.ended().empty();
  if (held) {
    duel.update(seconds_now(), 20);
    paced_from_ = seconds_now();
    paced_ticks_ = ticks;
  }
  while (seconds_now() < due && duel.ended().empty())
    duel.update(seconds_now(), std::max(1, static_cast<int>((due - seconds_now()) * 1000)));
  rb::EventLog::flush();
}

}  // namespace rebound
