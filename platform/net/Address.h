#pragma once
// Where a server listens or a client connects: "PORT", "HOST:PORT",
// "[V6]:PORT", "ws://HOST:PORT/PATH" or "wss://HOST:PORT/PATH".
#include <cstdint>
#include <optional>
#include <string>

namespace rb::net {

struct Address {
  std::string host;
  uint16_t port = 0;
  std::string path = "/";
  bool secure = false;      // wss:// (a page served over https)
  std::string url() const;  // ws://host:port/path
};

// `default_host` stands in when only a port is given. None (and `error`
// set) when the text is no address.
std::optional<Address> parse_address(const std::string& text, const std::string& default_host, std::string& error);

}  // namespace rb::net
