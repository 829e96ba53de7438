#include "app/OnlineRunner.h"

#include <chrono>
#include <iostream>

#include "app/Options.h"
#include "platform/core/EventLog.h"
#include "platform/core/Log.h"
#include "platform/net/Address.h"
#include "platform/net/OnlineSession.h"
#include "platform/net/RoomCode.h"

namespace rebound {

namespace {

double seconds_now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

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
  rb::net::SessionPlan plan;
  plan.host = o.online.host;
  if (!plan.host) plan.code = *rb::net::normalise_room_code(o.online.join);
  rb::net::OnlineSession session(rb::net::Connection::open(address->url()), plan, seconds_now());
  while (!session.closed()) {
    session.update(seconds_now(), 50);
    for (const auto& e : session.take_events()) {
      using T = rb::net::SessionEvent::Type;
      if (e.type == T::RoomCreated) rb::EventLog::emit("room_created", {{"code", e.text}});
      if (e.type == T::Started) rb::EventLog::emit("online_joined", {{"player", e.player}});
      if (e.type == T::Refused || e.type == T::Closed) std::cerr << "rebound-tanks: " << e.text << "\n";
      rb::EventLog::flush();
    }
  }
  rb::EventLog::close();
  return 1;
}

}  // namespace rebound
