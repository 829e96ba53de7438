#pragma once
// Input from a file of timed events, for headless runs and scenario tests.
// One event per line, '#' starts a comment; times are unscaled seconds from
// the start of the run (at most 1000000) and must not go backwards:
//   0.5  down  Space            key pressed (key names as in KeyCode)
//   0.9  up    Space            key released
//   1.0  tap   Q                pressed, released on the next frame
//   2.0  pointer_down 0 100 200 finger 0 at pixel (100, 200); fingers 0-9, -1 is the mouse
//   2.1  pointer_move 0 120 200
//   2.5  pointer_up   0 120 200
//   3.0  stick 0 -1 0           gamepad 0's left stick at (x, y)
//   3.5  button 0 A down        gamepad 0's button A pressed (names as in GamepadButton)
//   3.7  button 0 A up          and released
//   3.9  type  RightArrow       text typed (one word), as into a text field
//   4.0  focus_lost             the window loses the keyboard focus
//   5.0  focus_gained           and gets it back
//   6.0  back                   the system's Back (a phone's Back button)
//   9.0  quit                   ends the run
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/GamepadButton.h"
#include "platform/input/Input.h"

namespace rb {

struct ScriptedEvent {
  enum Kind { KeyDown, KeyUp, Tap, PointerDown, PointerMove, PointerUp, Stick, Button, Text, FocusLost, FocusGained, Back, Quit } kind;
  double time = 0;
  KeyCode key = KeyCode::None;
  int id = 0;
  Vec2 value{0};
  GamepadButton button = GamepadButton::A;
  bool pressed = false;  // Button: down (true) or up
  std::string text;      // Text
};

struct ScriptParseResult {
  std::vector<ScriptedEvent> events;
  std::string error;  // "line N: reason" when the script is refused
};

ScriptParseResult parse_input_script(const std::string& text);

// Feeds the events into the input facade as their times come.
class ScriptedInput : public Service {
 public:
  explicit ScriptedInput(std::vector<ScriptedEvent> events) : events_(std::move(events)) {}
  void poll_input() override;
  void reset() override { next_ = 0; }

 private:
  std::vector<ScriptedEvent> events_;
  std::vector<KeyCode> release_next_;
  size_t next_ = 0;
};

}  // namespace rb
