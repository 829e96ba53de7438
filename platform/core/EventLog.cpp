#include "platform/core/EventLog.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace rb {

namespace {
FILE* g_out = nullptr;
bool g_owned = false;
bool g_capture = false;
std::vector<nlohmann::json> g_lines;
// Static storage with no destructor: stdio flushes the stream after every
// static destructor has run, so a heap buffer would be freed under it.
char g_buffer[1 << 16];

// Whatever ends the program (a return from main, or exit() from inside a
// library), the lines written so far reach the file whole.
void close_at_exit() { EventLog::close(); }
}  // namespace

bool EventLog::open(const std::string& path) {
  close();
  if (path == "-") {
    g_out = stdout;
    g_owned = false;
    return true;
  }
  g_out = std::fopen(path.c_str(), "w");
  if (!g_out) {
    log::error("cannot write the event log to \"", path, "\"");
    return false;
  }
  g_owned = true;
  std::setvbuf(g_out, g_buffer, _IOFBF, sizeof g_buffer);
  static const bool hooked = std::atexit(close_at_exit) == 0;
  (void)hooked;
  return true;
}

void EventLog::close() {
  if (g_out) {
    std::fflush(g_out);
    if (g_owned) std::fclose(g_out);
  }
  g_out = nullptr;
  g_owned = false;
}

bool EventLog::is_open() { return g_out != nullptr || g_capture; }

void EventLog::emit(const char* event, const nlohmann::json& fields) {
  if (!g_out && !g_capture) return;
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  line["frame"] = Time::frame_count();
  line["t"] = std::round(Time::time() * 1000.0) / 1000.0;
  line["event"] = event;
  if (fields.is_object())
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
  if (g_capture) g_lines.push_back(line);
  if (g_out) {
    // Text from outside (a file name, a stored value) may not be UTF-8:
    // such bytes become U+FFFD rather than an exception out of the game.
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::fwrite(text.data(), 1, text.size(), g_out);
    std::fputc('\n', g_out);
  }
}

void EventLog::flush() {
  if (g_out) std::fflush(g_out);
}

void EventLog::capture(bool on) {
  g_capture = on;
  g_lines.clear();
}

std::vector<nlohmann::json> EventLog::captured() { return g_lines; }

}  // namespace rb
