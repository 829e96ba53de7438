#pragma once
// A client's connection to the relay: whole binary frames out and in, over a
// WebSocket. The desktop and the browser each have their own backend; the
// game sees only this.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rb::net {

class Connection {
 public:
  enum class State { Connecting, Open, Closed };
  virtual ~Connection() = default;
  virtual State state() const = 0;
  // Queued until the connection is open; dropped once it is closed.
  virtual void send(const std::vector<uint8_t>& frame) = 0;
  // The next frame received, oldest first; false when none is waiting.
  virtual bool receive(std::vector<uint8_t>& frame) = 0;
  // Does the network work that is due, waiting at most `wait_ms` for some
  // (0: never waits; the browser never waits whatever it is given).
  virtual void poll(int wait_ms) = 0;
  // Waits up to `wait_ms` until everything sent so far has gone out (before
  // a program ends; the browser's socket sends on by itself).
  virtual void flush(int wait_ms) = 0;
  virtual void close() = 0;
  // Why it closed, for a message; empty while it is open.
  virtual std::string error() const = 0;

  // Starts connecting to a "ws://host:port/path" address.
  static std::unique_ptr<Connection> open(const std::string& url);
};

}  // namespace rb::net
