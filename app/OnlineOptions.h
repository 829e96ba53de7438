#pragma once
// The command line of online play: running the relay server, or a match
// that hosts or joins a room on one.
#include <string>

namespace CLI {
class App;
}

namespace rebound {

struct OnlineOptions {
  std::string server;     // the relay's [ADDRESS:]PORT (--server alone runs it)
  bool host = false;      // make a room on `server`
  std::string join;       // join the room of this code on `server`
  std::string web_root;   // the server also hands out this folder's files
  int joins_per_minute = 20;  // the server's limit of rooms asked for by one address
  long test_nudge = -1;   // tests: the room tick at which this side's tank is moved, out of step

  bool client() const { return host || !join.empty(); }
  bool serve() const { return !server.empty() && !client(); }
};

void add_online_options(CLI::App& app, OnlineOptions& o);
// After parsing: false (with a message on standard error) when the online
// flags do not go together.
bool check_online_options(const OnlineOptions& o, bool headless);

}  // namespace rebound
