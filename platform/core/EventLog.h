#pragma once
// The event log: JSON Lines, one object per line with "frame", "t" (scaled
// game seconds) and "event", then the event's own fields. Off unless opened.
#include <nlohmann/json.hpp>
#include <string>

namespace rb {

class EventLog {
 public:
  // "-" writes to standard output. False (with a log line) if the file
  // cannot be opened.
  static bool open(const std::string& path);
  static void close();
  static bool is_open();
  static void emit(const char* event, const nlohmann::json& fields = nlohmann::json::object());
  static void flush();
  // Tests read the lines back instead of writing a file.
  static void capture(bool on);
  static std::vector<nlohmann::json> captured();
};

}  // namespace rb
