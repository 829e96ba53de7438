#include "platform/browser/Browser.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <cctype>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace rb {

namespace {

bool starts_with_nocase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

#ifndef __EMSCRIPTEN__
// Browsers we started; reaped on later calls so none stays a zombie.
std::vector<pid_t>& children() {
  static std::vector<pid_t> pids;
  return pids;
}

void reap_children() {
  auto& pids = children();
  for (size_t i = 0; i < pids.size();) {
    int status = 0;
    if (waitpid(pids[i], &status, WNOHANG) != 0) {
      pids[i] = pids.back();
      pids.pop_back();
    } else {
      ++i;
    }
  }
}
#endif

}  // namespace

bool is_web_address(std::string_view url) {
  size_t rest = 0;
  if (starts_with_nocase(url, "https://"))
    rest = 8;
  else if (starts_with_nocase(url, "http://"))
    rest = 7;
  else
    return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  // A host must follow the scheme.
  const std::string_view after = url.substr(rest);
  const size_t host_end = after.find_first_of("/?#");
  const std::string_view host = after.substr(0, host_end);
  return !host.empty() && host.front() != '@' && host.front() != ':';
}

bool open_url(std::string_view url) {
  if (!is_web_address(url)) {
    log::warn("browser: refused to open \"", url, "\": only http and https addresses are opened");
    return false;
  }
  if (Application::headless()) {
    log::info("browser: headless, not opening ", url);
    return false;
  }
  std::string arg(url);
#ifdef __EMSCRIPTEN__
  // In the page: a new window, handed the address as data, never as script
  // text, and without a handle back to the game's page.
  EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, arg.c_str());
  return true;
#else
  reap_children();
  // No shell: the address is one argument of the opener, whatever it contains.
  char program[] = "xdg-open";
  char* argv[] = {program, arg.data(), nullptr};
  pid_t pid = 0;
  const int err = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
  if (err != 0) {
    log::warn("browser: could not start xdg-open to open ", url);
    return false;
  }
  children().push_back(pid);
  return true;
#endif
}

}  // namespace rb
