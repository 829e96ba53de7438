/*
 * Asks the hosting web page for its address and clipboard through small scripts; the desktop
 * bodies return empty or false. Text to copy enters its script as a pointer argument, so it is
 * read as data.
 */
#include "platform/browser/Page.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace rb {

#ifdef __EMSCRIPTEN__

// Constant scripts only: nothing of the page's address is ever run.
std::string page_address() { return emscripten_run_script_string("location.origin + location.pathname"); }

std::string page_socket_address() {
  return emscripten_run_script_string("(location.protocol === 'https:' ? 'wss://' : 'ws://') + location.host + '/'");
}

bool can_copy_text() {
  return EM_ASM_INT({ return !!(window.isSecureContext && navigator.clipboard && navigator.clipboard.writeText); }) != 0;
}

bool copy_text(std::string_view text) {
  if (!can_copy_text()) return false;
  const std::string copy(text);
  // The rejection is swallowed, so true means the write was requested, not finished.
  EM_ASM({ navigator.clipboard.writeText(UTF8ToString($0)).catch(function () {}); }, copy.c_str());
  return true;
}

#else

std::string page_address() { return std::string(); }
std::string page_socket_address() { return std::string(); }
bool can_copy_text() { return false; }
bool copy_text(std::string_view) { return false; }

#endif

}  // namespace rb
