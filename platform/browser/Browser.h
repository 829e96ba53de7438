#pragma once
// Opens a web address in the system browser. Only http:// and https://
// addresses are accepted; anything else is refused with a log line. The
// browser is started directly (no shell), so the address cannot become a
// command. In the browser build the address opens in a new window of the
// page's own browser (target "_blank"), which is also what a web page's
// redirect button needs: no script is ever made from an address.
#include <string_view>

namespace rb {

// True when the browser was started. Headless runs log and start nothing.
bool open_url(std::string_view url);
// The address check on its own: http or https, a host, no spaces or control
// characters.
bool is_web_address(std::string_view url);

}  // namespace rb
