#pragma once
// What the game knows of the page it runs in (the browser build): where the
// page was served from, and the clipboard. On the desktop there is no page:
// the address is empty and nothing is copied.
#include <string>
#include <string_view>

namespace rb {

// The page's address without its query or fragment ("https://host/game/"),
// empty off the browser.
std::string page_address();
// The WebSocket address of the server that served the page ("ws://host/",
// "wss://host/" for a page over https), empty off the browser.
std::string page_socket_address();
// Whether this page may write the clipboard (a secure page in a browser that has one).
bool can_copy_text();
// Puts `text` on the clipboard; false where that is not allowed.
bool copy_text(std::string_view text);

}  // namespace rb
