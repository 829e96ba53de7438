#pragma once
// Keyboard and gamepad control of the interface. Within the screen that
// holds the focus (UiScreen::top), one element has the focus:
//   arrows, the d-pad or a stick      move it to the nearest element that way
//   Tab / Shift+Tab                   cycle it through every element in reading order
//   Return, Space, keypad Enter, A    press it (a field starts its edit)
//   Escape, B                         press the screen's back button
//   the system's Back                 press its system back button (or the back button)
// Holding a direction repeats it. The focus behaves as one more pointer
// hovering its element, so hover looks, hover effects and click sounds
// answer keys the same way as the mouse; a press is that pointer's click.
// The focused element gets a frame drawn around it once a key or pad has
// been used, until the next mouse or touch press; only while the frame
// shows does the focus hover its element. Each move writes the
// event "focus" with the element's name.
//
// It installs itself with the interface's event system; it runs just after
// it, at any time scale.
#include "platform/input/KeyCode.h"
#include "platform/ui/PointerEvents.h"

namespace rb {

class Selectable;

class FocusNavigator {
 public:
  // The pointer id that focus events carry.
  static constexpr int kFocusPointer = -2;

  static void install();
  static Selectable* focused();
  // Moves the focus (null clears it) and tells both elements.
  static void set_focus(Selectable* s);
  // Presses the element as Return would.
  static void press(Selectable& s);
  // Whether the focus frame is to be drawn.
  static bool frame_visible();
  static void set_frame_visible(bool on);
  // True in the frame in which Escape or B pressed a screen's back button,
  // for other Escape handlers to stand aside.
  static bool back_used_this_frame();
  // A key or pad button that pressed an element (or a back button) stays
  // spent on the interface until it is let go: the game must not also read
  // it as its own press (pad A on RESUME firing as play resumes).
  static bool key_used(KeyCode k);
  static bool pad_button_used(int pad, int button);
};

}  // namespace rb
