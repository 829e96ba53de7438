#include "online/ServerSetting.h"

#include "common/GameNames.h"
#include "platform/browser/Page.h"
#include "platform/core/Log.h"
#include "platform/net/Address.h"
#include "platform/store/Store.h"

namespace online {

namespace {
constexpr const char* kDesktopDefault = "127.0.0.1:8080";

bool valid(const std::string& text, std::string& problem) {
  return rb::net::parse_address(text, "127.0.0.1", problem).has_value();
}
}  // namespace

std::string default_server() {
  const std::string page = rb::page_socket_address();
  return page.empty() ? kDesktopDefault : page;
}

ServerChoice chosen_server() {
  ServerChoice c;
  const std::string stored = rb::Store::get_string(store_keys::kOnlineServer);
  std::string why;
  if (!stored.empty() && valid(stored, why)) {
    c.address = stored;
    return c;
  }
  c.address = default_server();
  if (!stored.empty()) {
    // Kept as it is (the player may mend it), but not used.
    c.problem = "The stored server " + why + "; using " + c.address + ".";
    rb::log::warn("online: ", c.problem);
  }
  return c;
}

bool choose_server(const std::string& typed, std::string& problem) {
  // The default is not stored, so a page moved to another host follows it.
  if (typed.empty() || typed == default_server()) {
    rb::Store::delete_key(store_keys::kOnlineServer);
    return true;
  }
  if (!valid(typed, problem)) return false;
  rb::Store::set_string(store_keys::kOnlineServer, typed);
  return true;
}

}  // namespace online
