#include "app/OnlineGame.h"

#include <iostream>

#include "app/OnlineSeat.h"
#include "app/Options.h"
#include "autopilot/Autopilot.h"
#include "common/GameNames.h"
#include "content/Content.h"
#include "match/MatchDigest.h"
#include "common/PlayerColors.h"
#include "online/RejoinTicket.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/net/Address.h"
#include "platform/store/Store.h"

namespace rebound {

namespace {

rb::net::SessionPlan coloured(rb::net::SessionPlan plan) {
  // This device's player: the colour chosen first on its colour pages.
  plan.colour = online::OnlineDuel::pack_colour(Complete::stored_player_color(1));
  return plan;
}

std::string ticket_folder(const Options& o) { return o.store_dir.empty() ? rb::Store::default_folder() : o.store_dir; }

}  // namespace

OnlineGame::OnlineGame(const Options& o)
    : OnlineGame(o.online.server, coloured(seat_plan(o, online::RejoinTicket(ticket_folder(o)))), !o.bots.empty(),
                 ticket_folder(o)) {
  duel_->nudge_at(o.online.test_nudge);
}

OnlineGame::OnlineGame(const std::string& server, rb::net::SessionPlan plan, bool bots, std::string folder)
    : ticket_folder_(std::move(folder)), bots_(bots) {
  std::string why;
  const auto address = rb::net::parse_address(server, "127.0.0.1", why);
  duel_ = std::make_unique<online::OnlineDuel>(
      std::make_unique<rb::net::OnlineSession>(rb::net::Connection::open(address ? address->url() : server), std::move(plan),
                                               seconds_now()),
      Complete::match_digest);
}

OnlineGame::~OnlineGame() { content::set_online_driver(std::nullopt); }

void OnlineGame::update() {
  duel_->update(seconds_now());
  if (!duel_->ended().empty() && !told_) {
    // Out of step, or the connection gone for good: the match cannot go on
    // with the other side, so it goes back to the menu.
    told_ = true;
    if (started_) online::RejoinTicket(ticket_folder_).clear();
    duel_->detach();
    // Left for the menu by either player: the match scene is on its way there.
    if (duel_->left() || duel_->finished()) {
      rb::log::info("online duel: ", duel_->ended());
      return;
    }
    // Before the match it is news for the menu (a refused code), not a fault.
    if (started_) rb::log::error("online duel: ", duel_->ended());
    else rb::log::info("online: ", duel_->ended());
    if (started_) rb::SceneManager::load_scene(scene_names::kMobilMenu);
  }
}

void OnlineGame::start() {
  started_ = true;
  auto& session = duel_->session();
  online::RejoinTicket(ticket_folder_).save(session.code(), session.token());
  rb::Random::seed(session.seed());
  Autopilot::use_own_random(session.seed());
  content::set_online_driver(bots_ ? session.player() : 0);
  duel_->attach();
  rb::SceneManager::load_now(scene_names::kTwoPlayer);
}

bool OnlineGame::can_tick() {
  update();
  if (!started_ && !told_ && duel_->ready_to_start(seconds_now())) start();
  return !started_ || told_ || duel_->can_step();
}

}  // namespace rebound
