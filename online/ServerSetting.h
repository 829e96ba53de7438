#pragma once
// The relay server the menus' online play goes through: the stored setting
// "online_server" when it holds an address, else the default, which is the
// server that served the page in the browser (rebound-tanks --server PORT
// --web-root DIR serves both) and this computer's port 8080 on the desktop.
#include <string>

namespace online {

struct ServerChoice {
  std::string address;  // as shown and as given to the connection
  std::string problem;  // a stored value that is no address: why, in one line
};

std::string default_server();
ServerChoice chosen_server();
// Keeps `typed` when it is an address (an empty one, or the default, goes
// back to following the default); else false with the reason in `problem`, and nothing stored.
bool choose_server(const std::string& typed, std::string& problem);

}  // namespace online
