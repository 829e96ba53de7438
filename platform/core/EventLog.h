#pragma once
// The event log: JSON Lines, one object per line with "frame", "t" (scaled
// game seconds) and "event", then the event's own fields. Off unless opened.
// Fields are plain values here; the JSON text is made only inside the log,
// so code that writes events does not compile the JSON library.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace rb {

struct EventField;
class EventValue;
// An event's fields, written in key order whatever order they are given in.
using EventFields = std::vector<EventField>;
using EventList = std::vector<EventValue>;

// One field's value: null, a truth value, a whole or real number, text, a
// list of values ({x, y, z}) or a nested set of fields.
class EventValue {
 public:
  enum class Kind : uint8_t { Null, Bool, Int, Unsigned, Real, Text, List, Fields };

  // Defined below, where the field type is whole.
  EventValue(std::nullptr_t = nullptr);
  EventValue(bool b);
  template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
  EventValue(T n);
  template <class T, std::enable_if_t<std::is_floating_point_v<T>, int> = 0>
  EventValue(T x);
  EventValue(const char* s);
  EventValue(std::string s);
  EventValue(EventList list);
  EventValue(std::initializer_list<EventValue> list);
  EventValue(EventFields fields);

  Kind kind() const { return kind_; }
  bool as_bool() const { return int_ != 0; }
  int64_t as_int() const { return int_; }
  uint64_t as_unsigned() const { return static_cast<uint64_t>(int_); }
  double as_real() const { return real_; }
  const std::string& as_text() const { return text_; }
  const EventList& as_list() const { return list_; }
  const EventFields& as_fields() const { return fields_; }

 private:
  Kind kind_ = Kind::Null;
  int64_t int_ = 0;
  double real_ = 0;
  std::string text_;
  EventList list_;
  EventFields fields_;
};

struct EventField {
  std::string key;
  EventValue value;
};

inline EventValue::EventValue(std::nullptr_t) {}
inline EventValue::EventValue(bool b) : kind_(Kind::Bool), int_(b) {}
template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int>>
EventValue::EventValue(T n) : kind_(std::is_signed_v<T> ? Kind::Int : Kind::Unsigned), int_(static_cast<int64_t>(n)) {}
template <class T, std::enable_if_t<std::is_floating_point_v<T>, int>>
EventValue::EventValue(T x) : kind_(Kind::Real), real_(static_cast<double>(x)) {}
inline EventValue::EventValue(const char* s) : kind_(Kind::Text), text_(s ? s : "") {}
inline EventValue::EventValue(std::string s) : kind_(Kind::Text), text_(std::move(s)) {}

class EventLog {
 public:
  // "-" writes to standard output. False (with a log line) if the file
  // cannot be opened.
  static bool open(const std::string& path);
  static void close();
  static bool is_open();
  static void emit(const char* event, const EventFields& fields = {});
  static void flush();
  // Tests read the lines back instead of writing a file (they include the
  // JSON library to look inside).
  static void capture(bool on);
  static std::vector<nlohmann::json> captured();
};

}  // namespace rb
