#pragma once
// Opens a web address in the system browser. Only http:// and https://
// addresses are accepted; anything else is refused with a log line. The
// browser is started directly (no shell), so the address cannot become a
// command.
#include <string_view>

namespace rb {

// True when the browser was started. Headless runs log and start nothing.
bool open_url(std::string_view url);
// The address check on its own: http or https, a host, no spaces or control
// characters.
bool is_web_address(std::string_view url);

}  // namespace rb
