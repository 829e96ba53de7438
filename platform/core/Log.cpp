/*
 * Filters and stores log lines: the header's templates ask enabled() first, then pass the joined
 * text to write(), which prints it or, during capture, keeps it in memory.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace rb::log {

namespace {
LogLevel g_level = LogLevel::Info;
bool g_capture = false;
std::string g_captured;
}  // namespace

void set_level(LogLevel lv) { g_level = lv; }
LogLevel level() { return g_level; }
// Off outranks every level, so without the second test a message sent at Off would pass.
bool enabled(LogLevel lv) { return lv >= g_level && lv != LogLevel::Off; }

bool parse_level(std::string_view t, LogLevel& out) {
  if (t == "debug") out = LogLevel::Debug;
  else if (t == "info") out = LogLevel::Info;
  else if (t == "warning" || t == "warn") out = LogLevel::Warning;
  else if (t == "error") out = LogLevel::Error;
  else if (t == "off") out = LogLevel::Off;
  else return false;
  return true;
}

void write(LogLevel lv, const std::string& line) {
  // Indexed by enum value, so the order must follow LogLevel.
  static const char* names[] = {"debug", "info", "warning", "error", "off"};
  if (g_capture) {
    g_captured += names[static_cast<int>(lv)];
    g_captured += ": ";
    g_captured += line;
    g_captured += '\n';
    return;
  }
  std::fprintf(stderr, "rebound-tanks %s: %s\n", names[static_cast<int>(lv)], line.c_str());
}

void capture(bool on) {
  g_capture = on;
  // Cleared on stopping too, so read captured() first.
  g_captured.clear();
}
std::string captured() { return g_captured; }

}  // namespace rb::log
