#include "controls/press_controller.h"

#include "platform/input/Input.h"
#include "platform/ui/FocusNavigator.h"

namespace {
// Gamepad button indices: A and the right shoulder.
constexpr int kFireButtons[] = {0, 10};
}  // namespace

bool press_controller::wants(rb::PointerEventKind kind) const {
  return kind == rb::PointerEventKind::Down || kind == rb::PointerEventKind::Up;
}

void press_controller::on_pointer_event(rb::PointerEventKind kind, const rb::PointerEventData&) {
  if (computer_only) return;
  if (kind == rb::PointerEventKind::Down) pressed = true;
  else if (kind == rb::PointerEventKind::Up) pressed = false;
}

void press_controller::on_frame() {
  if (gamepad < 0 || computer_only) return;
  const rb::GamepadState& pad = rb::Input::gamepad(gamepad);
  bool held = false;
  // A button that has just pressed a menu button is no fire press.
  for (int b : kFireButtons)
    held = held || (pad.connected && pad.buttons[static_cast<size_t>(b)] && !rb::FocusNavigator::pad_button_used(gamepad, b));
  // Only the changes count, like a finger's press and release: firing may
  // clear `pressed` while the button is still down.
  if (held && !pad_held_) pressed = true;
  if (!held && pad_held_) pressed = false;
  pad_held_ = held;
}
