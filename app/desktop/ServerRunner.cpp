/*
 * Turns the parsed options into relay server settings and returns what the relay returns; an
 * unusable listen address ends with 2 before the relay starts.
 */
#include "app/OnlineRunner.h"

#include <iostream>

#include "app/Options.h"
#include "platform/core/Log.h"
#include "platform/net/RelayServer.h"

namespace rebound {

int run_server(const Options& o) {
  rb::LogLevel level = rb::LogLevel::Info;
  rb::log::parse_level(o.log_level, level);
  rb::log::set_level(level);
  std::string why;
  const auto address = rb::net::parse_address(o.online.server, "127.0.0.1", why);
  if (!address) {
    std::cerr << "rebound-tanks: --server: " << why << "\n";
    return 2;
  }
  rb::net::ServerOptions server;
  server.listen = *address;
  server.web_root = o.online.web_root;
  server.limits.joins_per_minute = o.online.joins_per_minute;
  // The seed is copied either way, so only this flag tells a given seed from an unset one.
  server.seeds.fixed = o.seed_given;
  server.seeds.seed = o.seed;
  return rb::net::run_relay_server(server);
}

}  // namespace rebound
