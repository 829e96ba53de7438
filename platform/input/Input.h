#pragma once
// The input facade the game logic reads: keys held, went down or went up this
// frame, the pointer axes "Mouse X" and "Mouse Y", pointers (the mouse and
// one per finger) and gamepad sticks. A source (the window, or a script in
// headless runs) feeds it events once per frame.
#include <array>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/KeyCode.h"

namespace rb {

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
  int id = -1;  // -1 the mouse, else a finger
  PointerPhase phase = PointerPhase::Down;
  Vec2 position{0};  // pixels, origin top-left
};

struct Pointer {
  int id = -1;
  Vec2 position{0};
  bool down = false;
};

struct GamepadState {
  bool connected = false;
  Vec2 left_stick{0};   // x right, y up, each in [-1, 1]
  Vec2 right_stick{0};
  std::array<bool, 16> buttons{};
};

class Input {
 public:
  static bool get_key(KeyCode k);
  static bool get_key_down(KeyCode k);
  static bool get_key_up(KeyCode k);
  static bool any_key_down();
  // Held by place: the key that sits where `k` sits on a US keyboard,
  // whatever the layout makes it type (drive keys: W A S D stay under the
  // left hand on AZERTY). Named keys above follow the layout.
  static bool get_key_at(KeyCode k);
  // "Mouse X", "Mouse Y": the pointer's movement this frame; 0 for other names.
  static float get_axis(std::string_view name);
  static Vec2 mouse_position();
  static const std::vector<PointerEvent>& pointer_events();  // this frame's, in order
  static const std::vector<Pointer>& pointers();             // pressed ones
  static int touch_count();
  static const GamepadState& gamepad(int index);  // index 0 or 1
  static Vec2 screen_size();
  // Screen pixels per inch as the display reports it; 0 when it is not
  // known (no window, a display that does not say). Not checked here: the
  // reader decides what it trusts.
  static float screen_density();
  // The device's main pointer is a finger (a phone or tablet), as the window
  // reports it; false on a desktop even when a touch arrives.
  static bool touch_screen();
  // Screen pixels along each edge (left, top, right, bottom) that a notch,
  // rounded corners or a system bar may cover: nothing a player touches
  // belongs there. Zero where the system tells none.
  static Vec4 safe_insets();
  static std::string_view text_typed();  // text entered this frame
  // A key a player has been given for play (a fire key). The program's own
  // shortcuts (pause on P, full screen on F11) leave a claimed key alone, so
  // that the player's key does what the player chose.
  static void claim_key(KeyCode k, bool claimed);
  static bool key_claimed(KeyCode k);
  // The window has the keyboard focus; it went away during this frame.
  static bool has_focus();
  static bool focus_lost();
  // The system's Back (a phone's Back button or gesture, the browser's Back)
  // was pressed this frame.
  static bool back_pressed();

  // Source side: begin a frame, then feed events.
  static void begin_frame();
  // A key by the name it types and by its place; the one-key form is a key
  // whose name and place agree (scripts, tests, keys off the letter block).
  static void key_event(KeyCode k, bool down);
  static void key_event(KeyCode name, KeyCode place, bool down);
  static void mouse_move(Vec2 position, Vec2 delta);
  static void pointer(const PointerEvent& e);
  static void set_gamepad(int index, const GamepadState& s);
  static void set_screen_size(Vec2 size);
  static void set_screen_density(float pixels_per_inch);
  static void set_touch_screen(bool on);
  static void set_safe_insets(Vec4 left_top_right_bottom);
  static void type_text(std::string_view text);
  static void release_all();  // everything held is let go
  // The window gained or lost the focus; losing it lets go of everything.
  static void set_focus(bool focused);
  static void press_back();
  static void reset();
};

}  // namespace rb
