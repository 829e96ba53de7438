#pragma once
// Online play from the command line: the relay server, and headless
// clients that host or join a room and play the duel through it.

namespace rebound {

struct Options;

// --server alone. Returns the exit status.
int run_server(const Options& options);
// --headless with --host or --join. Returns the exit status.
int run_online_headless(const Options& options);

}  // namespace rebound
