#pragma once
// A levelled log on standard error. Debug lines are off unless asked for.
#include <sstream>
#include <string>
#include <string_view>

namespace rb {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

namespace log {

void set_level(LogLevel level);
LogLevel level();
bool enabled(LogLevel level);
// Parses "debug", "info", "warning" (or "warn"), "error", "off".
bool parse_level(std::string_view text, LogLevel& out);
void write(LogLevel level, const std::string& line);

// Tests capture the lines instead of printing them.
void capture(bool on);
std::string captured();

template <class... A>
void emit(LogLevel lv, const A&... parts) {
  if (!enabled(lv)) return;
  std::ostringstream s;
  (s << ... << parts);
  write(lv, s.str());
}
template <class... A> void debug(const A&... p) { emit(LogLevel::Debug, p...); }
template <class... A> void info(const A&... p) { emit(LogLevel::Info, p...); }
template <class... A> void warn(const A&... p) { emit(LogLevel::Warning, p...); }
template <class... A> void error(const A&... p) { emit(LogLevel::Error, p...); }

}  // namespace log
}  // namespace rb
