// The program runs where no window, GL or sound library is installed: it
// links none of them, and a headless run loads none (the windowed backends
// are a library of their own, loaded only to open a window).
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <regex>
#include <string>

#include "support/ProgramRun.h"

namespace {

// Libraries of a display, a GL driver or a sound system.
const std::regex kWindowed(R"(lib(SDL2|GL|GLX|EGL|GLdispatch|epoxy|openal|X11|xcb|wayland|gbm|drm|pulse|asound)[-.])");

std::string output_of(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return out;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, pipe.get())) out.append(buf, n);
  return out;
}

// The lines that name one of those libraries.
std::string windowed_lines(const std::string& text) {
  std::string found;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    if (std::regex_search(line, kWindowed)) found += line + "\n";
    start = end + 1;
  }
  return found;
}

TEST(HeadlessLibraries, TheProgramLinksNoWindowGlOrSoundLibrary) {
  const std::string libraries = output_of("ldd " + rbtest::program_path() + " 2>&1");
  ASSERT_NE(libraries.find("libc.so"), std::string::npos) << libraries;
  EXPECT_EQ(windowed_lines(libraries), "") << libraries;
}

TEST(HeadlessLibraries, AHeadlessDuelLoadsNone) {
  // The dynamic loader names every library it opens, at start and later.
  const auto r = rbtest::run_program("--headless --scene 2Player --bots both --seed 2 --frames 120", "LD_DEBUG=libs");
  ASSERT_EQ(r.status, 0);
  ASSERT_NE(r.err.find("calling init:"), std::string::npos) << "the loader reported nothing:\n" << r.err;
  EXPECT_EQ(windowed_lines(r.err), "");
}

}  // namespace
