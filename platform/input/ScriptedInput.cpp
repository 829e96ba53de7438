/*
 * Turns script text into a time-ordered list of events and plays that list into Input frame by
 * frame. parse_input_script takes the time off a line, lets read_action pick the reader that fills
 * in the event, then refuses leftover words; the first bad line ends the parse with an error and
 * no events. poll_input depends on the order the parser enforces: it moves one index, next_,
 * forward and stops at the first event not yet due. A tap spans two polls, its release waiting in
 * release_next_ for the second.
 */
#include "platform/input/ScriptedInput.h"

#include <cmath>
#include <sstream>

#include "platform/core/Time.h"

namespace rb {

namespace {

// Every number a line carries has a range: a value outside it is refused
// rather than cast into something the game never meant.
constexpr double kMaxTime = 1000000;    // seconds, longer than any run
constexpr int kMaxFinger = 9;           // ten fingers; -1 is the mouse
constexpr double kMaxPixel = 100000;    // far beyond any screen, either way

// Takes a whole word and requires strtod to use it up, so "12px" fails instead of reading as 12
// with "px" left over. The isfinite test matters to the callers: strtod accepts "nan", and a NaN
// would pass range checks written as "too large" comparisons.
bool read_number(std::istringstream& in, double& out) {
  std::string word;
  if (!(in >> word)) return false;
  char* end = nullptr;
  out = std::strtod(word.c_str(), &end);
  return end && *end == '\0' && std::isfinite(out);
}

// Each reads the rest of one line after its action word into `e`; an empty
// answer means the line is good, anything else is the reason it is not.
std::string read_key(const std::string& action, std::istringstream& in, ScriptedEvent& e) {
  std::string name;
  if (!(in >> name)) return "missing key name";
  auto key = key_from_name(name);
  if (!key) return "unknown key name \"" + name + "\"";
  e.key = *key;
  // read_action passes only "down", "up" and "tap" here, so the last branch needs no test of its
  // own.
  e.kind = action == "down" ? ScriptedEvent::KeyDown : action == "up" ? ScriptedEvent::KeyUp : ScriptedEvent::Tap;
  return "";
}

std::string read_pointer(const std::string& action, std::istringstream& in, ScriptedEvent& e) {
  double id, x, y;
  if (!read_number(in, id) || !read_number(in, x) || !read_number(in, y)) return "expected: pointer id, x and y";
  // Checked while still a double: 1.5 is refused by the floor test rather than truncated to finger
  // 1, and a value too large for int never reaches the cast below.
  if (id != std::floor(id) || id < -1 || id > kMaxFinger)
    return "pointer id must be -1 (the mouse) or a finger from 0 to " + std::to_string(kMaxFinger);
  if (std::fabs(x) > kMaxPixel || std::fabs(y) > kMaxPixel)
    return "pointer positions must be within -" + std::to_string(static_cast<long>(kMaxPixel)) + " to " +
           std::to_string(static_cast<long>(kMaxPixel)) + " pixels";
  e.id = static_cast<int>(id);
  e.value = Vec2(static_cast<float>(x), static_cast<float>(y));
  e.kind = action == "pointer_down"   ? ScriptedEvent::PointerDown
           : action == "pointer_move" ? ScriptedEvent::PointerMove
                                      : ScriptedEvent::PointerUp;
  return "";
}

std::string read_stick(std::istringstream& in, ScriptedEvent& e) {
  double pad, x, y;
  if (!read_number(in, pad) || !read_number(in, x) || !read_number(in, y)) return "expected: gamepad index, x and y";
  // Comparing with exactly 0 and 1 also refuses fractions such as 0.5, so the cast below loses
  // nothing.
  if (pad != 0 && pad != 1) return "gamepad index must be 0 or 1";
  // Each axis is limited by itself, so a full diagonal of (1, 1) passes although its length is
  // about 1.41.
  if (std::fabs(x) > 1 || std::fabs(y) > 1) return "stick values must be within [-1, 1]";
  e.id = static_cast<int>(pad);
  e.value = Vec2(static_cast<float>(x), static_cast<float>(y));
  e.kind = ScriptedEvent::Stick;
  return "";
}

std::string read_button(std::istringstream& in, ScriptedEvent& e) {
  double pad;
  std::string name, state;
  if (!read_number(in, pad) || !(in >> name) || !(in >> state))
    return "expected: gamepad index, button name and down or up";
  if (pad != 0 && pad != 1) return "gamepad index must be 0 or 1";
  auto button = gamepad_button_from_name(name);
  if (!button) return "unknown gamepad button \"" + name + "\"";
  if (state != "down" && state != "up") return "a button goes \"down\" or \"up\", not \"" + state + "\"";
  e.id = static_cast<int>(pad);
  e.button = *button;
  e.pressed = state == "down";
  e.kind = ScriptedEvent::Button;
  return "";
}

std::string read_action(const std::string& action, std::istringstream& in, ScriptedEvent& e) {
  if (action == "down" || action == "up" || action == "tap") return read_key(action, in, e);
  if (action == "pointer_down" || action == "pointer_move" || action == "pointer_up") return read_pointer(action, in, e);
  if (action == "stick") return read_stick(in, e);
  if (action == "button") return read_button(in, e);
  if (action == "type") {
    // Takes one word. A second word stays in the stream, and the parser then refuses the line as
    // having something extra at the end.
    if (!(in >> e.text)) return "expected the text to type";
    e.kind = ScriptedEvent::Text;
    return "";
  }
  if (action == "focus_lost" || action == "focus_gained") {
    e.kind = action == "focus_lost" ? ScriptedEvent::FocusLost : ScriptedEvent::FocusGained;
    return "";
  }
  if (action == "back") {
    e.kind = ScriptedEvent::Back;
    return "";
  }
  if (action == "quit") {
    e.kind = ScriptedEvent::Quit;
    return "";
  }
  return "unknown action \"" + action + "\"";
}

}  // namespace

ScriptParseResult parse_input_script(const std::string& text) {
  ScriptParseResult result;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  double last = 0;
  // Captures by reference, so the message carries the number of the line being read. Events
  // gathered from earlier lines are dropped, so a refused script cannot be played in part.
  auto fail = [&](const std::string& why) {
    result.events.clear();
    result.error = "line " + std::to_string(number) + ": " + why;
    return result;
  };
  while (std::getline(lines, line)) {
    ++number;
    // Cuts at the first '#' even inside a word: "type a#b" types "a".
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream in(line);
    std::string first;
    // Blank and comment-only lines are skipped after being counted, so error messages keep the
    // numbering of the text.
    if (!(in >> first)) continue;
    ScriptedEvent e{};
    char* end = nullptr;
    e.time = std::strtod(first.c_str(), &end);
    if (!end || *end != '\0' || !std::isfinite(e.time) || e.time < 0)
      return fail("\"" + first + "\" is not a time in seconds");
    if (e.time > kMaxTime) return fail("times must be at most " + std::to_string(static_cast<long>(kMaxTime)) + " seconds");
    // Equal times are allowed and keep their line order: 1.0, 1.0, 1.2 is accepted, while 1.0, 0.9
    // is refused.
    if (e.time < last) return fail("times must not go backwards");
    last = e.time;
    std::string action;
    if (!(in >> action)) return fail("missing action after the time");
    if (std::string why = read_action(action, in, e); !why.empty()) return fail(why);
    std::string extra;
    if (in >> extra) return fail("unexpected \"" + extra + "\" at the end");
    result.events.push_back(e);
  }
  return result;
}

void ScriptedInput::poll_input() {
  Input::begin_frame();
  // Releases owed by the previous poll's taps go out before this poll's events. If the same key is
  // tapped again now, it is released and then pressed; the other order would let the old release
  // cancel the new press.
  for (KeyCode k : release_next_) Input::key_event(k, false);
  release_next_.clear();
  const double now = Time::unscaled_time();
  // Plays whatever has come due since the last poll, so a slow frame going from 0.4 to 1.1
  // delivers events at 0.5, 0.9 and 1.0 together, in order. The small margin lets an event at 0.5
  // fire when rounding leaves the clock a hair below 0.5.
  while (next_ < events_.size() && events_[next_].time <= now + 1e-9) {
    const ScriptedEvent& e = events_[next_++];
    switch (e.kind) {
      case ScriptedEvent::KeyDown: Input::key_event(e.key, true); break;
      case ScriptedEvent::KeyUp: Input::key_event(e.key, false); break;
      case ScriptedEvent::Tap:
        Input::key_event(e.key, true);
        release_next_.push_back(e.key);
        break;
      case ScriptedEvent::PointerDown: Input::pointer({e.id, PointerPhase::Down, e.value}); break;
      case ScriptedEvent::PointerMove: Input::pointer({e.id, PointerPhase::Move, e.value}); break;
      case ScriptedEvent::PointerUp: Input::pointer({e.id, PointerPhase::Up, e.value}); break;
      case ScriptedEvent::Stick: {
        // Starts from the pad's current state and writes the whole back, so moving the stick does
        // not let go of buttons pressed by earlier events.
        GamepadState pad = Input::gamepad(e.id);
        pad.connected = true;
        pad.left_stick = e.value;
        Input::set_gamepad(e.id, pad);
        break;
      }
      case ScriptedEvent::Button: {
        GamepadState pad = Input::gamepad(e.id);
        pad.connected = true;
        pad.buttons[static_cast<size_t>(e.button)] = e.pressed;
        Input::set_gamepad(e.id, pad);
        // As from a real controller: the face buttons double as the
        // joystick-button keys.
        if (e.button <= GamepadButton::Y)
          Input::key_event(static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + static_cast<int>(e.button)),
                           e.pressed);
        break;
      }
      case ScriptedEvent::Text: Input::type_text(e.text); break;
      case ScriptedEvent::FocusLost: Input::set_focus(false); break;
      case ScriptedEvent::FocusGained: Input::set_focus(true); break;
      case ScriptedEvent::Back: Input::press_back(); break;
      case ScriptedEvent::Quit: Application::quit(); break;
    }
  }
}

}  // namespace rb
