#include "match/PauseShortcuts.h"

#include "match/pause_controller.h"
#include "platform/ads/Ads.h"
#include "platform/input/GamepadButton.h"
#include "platform/input/Input.h"
#include "platform/ui/FocusNavigator.h"

void PauseShortcuts::on_frame() {
  bool start_pressed = false;
  for (int i = 0; i < 2; ++i) {
    const rb::GamepadState& pad = rb::Input::gamepad(i);
    const bool held = pad.connected && pad.buttons[static_cast<size_t>(rb::GamepadButton::Start)];
    start_pressed = start_pressed || (held && !start_held_[i]);
    start_held_[i] = held;
  }
  pause_controller* pause = controller.get();
  if (!pause || rb::Ads::covers_input()) return;
  // Escape that pressed the open panel's resume button has done its work.
  if (rb::FocusNavigator::back_used_this_frame()) return;
  if (rb::Input::focus_lost()) {
    if (!pause->open) pause->oc();
    return;
  }
  if (rb::Input::get_key_down(rb::KeyCode::Escape) || rb::Input::get_key_down(rb::KeyCode::P) || start_pressed)
    pause->oc();
}
