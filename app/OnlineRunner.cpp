#include "app/OnlineRunner.h"

#include <algorithm>
#include <iostream>

#include "app/FrameLoop.h"
#include "app/OnlineSeat.h"
#include "app/Options.h"
#include "app/Runner.h"
#include "autopilot/Autopilot.h"
#include "content/Content.h"
#include "common/GameNames.h"
#include "match/MatchDigest.h"
#include "online/OnlineDuel.h"
#include "common/PlayerColors.h"
#include "online/RejoinTicket.h"
#include "platform/core/Engine.h"
#include "platform/core/EventLog.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/ScriptedInput.h"
#include "platform/net/Address.h"
#include "platform/store/Store.h"

namespace rebound {

int run_online_headless(const Options& o) {
  rb::LogLevel level = rb::LogLevel::Info;
  rb::log::parse_level(o.log_level, level);
  rb::log::set_level(level);
  if (!o.events_file.empty() && !rb::EventLog::open(o.events_file)) return 2;
  std::string why;
  const auto address = rb::net::parse_address(o.online.server, "127.0.0.1", why);
  if (!address) {
    std::cerr << "rebound-tanks: --server: " << why << "\n";
    return 2;
  }
  const online::RejoinTicket ticket(o.store_dir.empty() ? rb::Store::default_folder() : o.store_dir);
  rb::net::SessionPlan plan = seat_plan(o, ticket);
  // This device's player: the colour chosen first on its colour pages.
  open_settings(o);
  plan.colour = online::OnlineDuel::pack_colour(Complete::stored_player_color(1));
  online::OnlineDuel duel(
      std::make_unique<rb::net::OnlineSession>(rb::net::Connection::open(address->url()), plan, seconds_now()),
      Complete::match_digest);
  duel.nudge_at(o.online.test_nudge);
  auto fail = [&duel] {
    std::cerr << "rebound-tanks: " << duel.ended() << "\n";
    rb::EventLog::close();
    return 1;
  };
  while (!duel.ready_to_start(seconds_now())) {
    duel.update(seconds_now(), 50);
    rb::EventLog::flush();
    if (!duel.ended().empty()) return fail();
  }
  ticket.save(duel.session().code(), duel.session().token());

  // The match, from the relay's seed, with this side's player driven by the
  // script or the autopilot and the other by what comes over the network.
  Options run = o;
  run.seed = duel.session().seed();
  run.seed_given = true;
  run.scene = scene_names::kTwoPlayer;
  content::set_online_driver(o.bots.empty() ? 0 : duel.session().player());
  run.events_file.clear();
  rb::Application::set_headless(true);
  Autopilot::use_own_random(run.seed);
  duel.attach();
  std::unique_ptr<rb::ScriptedInput> script;
  if (!set_up(run, script)) return 2;
  FrameLoop loop(run, nullptr);
  int status = 0;
  // A run with a script plays on after the match (its winner screen, a
  // match again) until its time is spent or a player leaves; one without
  // ends with the match.
  const bool scripted = !o.input_file.empty();
  // Ticks go at the pace of a player's game, 60 a second, as each one sends
  // this side's input; only a rejoin's run through the log goes at once.
  double paced_from = seconds_now();
  long paced_ticks = 0;
  while (true) {
    duel.update(seconds_now());
    if (duel.catching_up()) {
      paced_from = seconds_now();
      paced_ticks = loop.ticks();
    } else {
      const double due = paced_from + static_cast<double>(loop.ticks() - paced_ticks) / 60.0;
      while (seconds_now() < due && duel.ended().empty())
        duel.update(seconds_now(), std::max(1, static_cast<int>((due - seconds_now()) * 1000)));
    }
    // Waiting for the other side: what it brought (a drop, a return) is in
    // the log at once, for whoever follows it.
    while (!duel.can_step() && duel.ended().empty()) {
      duel.update(seconds_now(), 20);
      rb::EventLog::flush();
    }
    if (!duel.ended().empty()) {
      // Leaving for the menu (either player) ends this run as a match's end does.
      if (duel.left()) {
        rb::log::info("online duel: ", duel.ended());
        break;
      }
      std::cerr << "rebound-tanks: " << duel.ended() << "\n";
      status = 1;
      break;
    }
    if ((duel.finished() && !scripted) || !loop.step()) break;
  }
  // This run is over: the room is left on purpose, so the other side is
  // told rather than kept waiting.
  if (!status) duel.leave();
  ticket.clear();
  rb::EventLog::close();
  rb::Engine::reset();
  if (script) rb::Engine::remove_service(script.get());
  return status ? status : loop.status();
}

}  // namespace rebound
