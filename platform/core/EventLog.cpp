#include "platform/core/EventLog.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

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

nlohmann::json to_json(const EventFields& fields);

nlohmann::json to_json(const EventValue& v) {
  switch (v.kind()) {
    case EventValue::Kind::Null: return nullptr;
    case EventValue::Kind::Bool: return v.as_bool();
    case EventValue::Kind::Int: return v.as_int();
    case EventValue::Kind::Unsigned: return v.as_unsigned();
    case EventValue::Kind::Real: return v.as_real();
    case EventValue::Kind::Text: return v.as_text();
    case EventValue::Kind::List: {
      nlohmann::json list = nlohmann::json::array();
      for (const EventValue& e : v.as_list()) list.push_back(to_json(e));
      return list;
    }
    case EventValue::Kind::Fields: return to_json(v.as_fields());
  }
  return nullptr;
}

// Keys come out sorted; of a key given twice the first counts.
nlohmann::json to_json(const EventFields& fields) {
  nlohmann::json object = nlohmann::json::object();
  for (const EventField& f : fields) object.emplace(f.key, to_json(f.value));
  return object;
}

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

EventValue::EventValue(EventList list) : kind_(Kind::List), list_(std::move(list)) {}
EventValue::EventValue(std::initializer_list<EventValue> list) : kind_(Kind::List), list_(list) {}
EventValue::EventValue(EventFields fields) : kind_(Kind::Fields), fields_(std::move(fields)) {}

void EventLog::emit(const char* event, const EventFields& given) {
  if (!g_out && !g_capture) return;
  const nlohmann::json fields = to_json(given);
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  line["frame"] = Time::frame_count();
  line["t"] = std::round(Time::time() * 1000.0) / 1000.0;
  line["event"] = event;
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
