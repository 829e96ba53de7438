/*
 * Turns what a person typed into a host, port and path, and such an address back into a WebSocket
 * URL. parse_address cuts the text from the outside in: scheme, then path, then host and port.
 */
#include "platform/net/Address.h"

namespace rb::net {

std::string Address::url() const {
  // A colon in the host can only be IPv6; the brackets keep its colons apart from the port's.
  const bool v6 = host.find(':') != std::string::npos;
  return (secure ? "wss://" : "ws://") + (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port) + path;
}

std::optional<Address> parse_address(const std::string& text, const std::string& default_host, std::string& error) {
  std::string rest = text;
  Address a;
  bool scheme = rest.rfind("ws://", 0) == 0 || rest.rfind("wss://", 0) == 0;
  if (rest.rfind("ws://", 0) == 0) {
    rest = rest.substr(5);
  } else if (rest.rfind("wss://", 0) == 0) {
    rest = rest.substr(6);
    a.secure = true;
  }
  // Cut off before the port is sought, so a colon in the path is not taken for the port's.
  if (const auto slash = rest.find('/'); slash != std::string::npos) {
    a.path = rest.substr(slash);
    rest = rest.substr(0, slash);
  }
  std::string port;
  if (!rest.empty() && rest[0] == '[') {
    const auto close = rest.find(']');
    if (close == std::string::npos || close + 1 >= rest.size() || rest[close + 1] != ':') {
      error = "\"" + text + "\" has no port after its [address]";
      return std::nullopt;
    }
    a.host = rest.substr(1, close - 1);
    port = rest.substr(close + 2);
  } else if (const auto colon = rest.rfind(':'); colon != std::string::npos) {
    a.host = rest.substr(0, colon);
    port = rest.substr(colon + 1);
  } else if (scheme) {
    // A page's own address has no port when it is the scheme's.
    a.host = rest;
    port = a.secure ? "443" : "80";
  } else {
    port = rest;
  }
  if (a.host.empty()) a.host = default_host;
  unsigned long value = 0;
  // Five digits at most, so stoul can neither throw nor overflow; 70000 gets this far and fails
  // the range test.
  bool digits = !port.empty() && port.size() <= 5;
  for (char c : port) digits = digits && c >= '0' && c <= '9';
  if (digits) value = std::stoul(port);
  if (!digits || value > 65535) {
    error = "\"" + text + "\" has no port from 0 to 65535";
    return std::nullopt;
  }
  // Bytes above ASCII fail whether char is signed or not; a host from default_host is tested too.
  for (char c : a.host + a.path)
    if (c <= ' ' || c > '~') {
      error = "\"" + text + "\" is no address";
      return std::nullopt;
    }
  a.port = static_cast<uint16_t>(value);
  return a;
}

}  // namespace rb::net
