#pragma once
// The relay as a network service: WebSocket connections carry the rooms'
// frames, and plain HTTP requests get the browser build's files when a web
// folder is given. One thread serves every room; nothing one client sends
// can hold up another (reads and writes never block, a slow reader is cut
// off once too much waits for it).
#include <string>

#include "platform/net/Address.h"
#include "platform/net/Relay.h"

namespace rb::net {

struct ServerOptions {
  Address listen;
  std::string web_root;  // empty: rooms only
  RelayLimits limits;
  RoomSeeds seeds;
};

// Serves until SIGINT or SIGTERM. Writes "listening on HOST:PORT" on
// standard output once it listens (the port the system chose, for port 0).
// Returns the exit status.
int run_relay_server(const ServerOptions& options);

}  // namespace rb::net
