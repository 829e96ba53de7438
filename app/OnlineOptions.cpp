/*
 * Handles the online flags in two stages. Registration ties each flag to a field of the caller's
 * OnlineOptions, which CLI11 fills in during parsing, so that object must outlive the parse. The
 * check then runs on the filled fields and refuses values or combinations the parser let through,
 * reporting only the first problem it meets.
 */
#include "app/OnlineOptions.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "platform/net/Address.h"
#include "platform/net/RoomCode.h"

namespace rebound {

void add_online_options(CLI::App& app, OnlineOptions& o) {
  app.add_option("--server", o.server,
                 "Alone: run the relay server for online duels on [ADDRESS:]PORT (address 127.0.0.1 unless "
                 "given). With --host or --join: the server to play through")
      ->option_text("[ADDRESS:]PORT");
  // Kept in a variable because --join below names it in its exclusion, so --host has to be
  // registered first.
  auto* host = app.add_flag("--host", o.host, "Make a room on the --server for an online duel");
  app.add_option("--join", o.join, "Join the online duel of this room code on the --server (not with --host)")
      ->excludes(host)
      ->option_text("CODE");
  app.add_option("--web-root", o.web_root, "With --server alone: also hand out the files of this folder (the browser build)")
      ->check(CLI::ExistingDirectory)
      ->option_text("DIR");
  app.add_option("--joins-per-minute", o.joins_per_minute,
                 "With --server alone: rooms one address may make or join a minute (1 to 1000000, default 20)")
      ->check(CLI::Range(1, 1000000))
      ->option_text("N");
  // The range starts at 0, so the default of -1 can't be typed and keeps meaning that no nudge was
  // asked for.
  app.add_option("--test-nudge", o.test_nudge,
                 "A test flag, for the out-of-step handling: with --host or --join, this side's tank is moved a "
                 "little at that tick of the room (0 to 100000000), so the two sides go out of step")
      ->check(CLI::Range(0L, 100000000L))
      ->option_text("TICK");
}

bool check_online_options(const OnlineOptions& o, bool) {
  std::string why;
  if (o.client() && o.server.empty()) {
    std::cerr << "rebound-tanks: --host and --join need the --server to play through\n";
    return false;
  }
  // Only tests that the code can be normalised; `o.join` stays as typed, and seat_plan normalises
  // it again.
  if (!o.join.empty() && !rb::net::normalise_room_code(o.join)) {
    std::cerr << "rebound-tanks: \"" << o.join << "\" is no room code (eight letters and digits)\n";
    return false;
  }
  // The parsed address is dropped here; only success counts, and `why` carries the reason into the
  // message.
  if (!o.server.empty() && !rb::net::parse_address(o.server, "127.0.0.1", why)) {
    std::cerr << "rebound-tanks: --server: " << why << "\n";
    return false;
  }
  if (o.test_nudge >= 0 && !o.client()) {
    std::cerr << "rebound-tanks: --test-nudge goes with --host or --join\n";
    return false;
  }
  // serve() is false both without a server and when hosting or joining, so this one test refuses
  // --web-root in either case.
  if (!o.web_root.empty() && !o.serve()) {
    std::cerr << "rebound-tanks: --web-root goes with --server alone\n";
    return false;
  }
  return true;
}

}  // namespace rebound
