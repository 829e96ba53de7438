#include "match/PauseShortcuts.h"

#include "common/GameNames.h"
#include "common/MatchInput.h"
#include "match/pause_controller.h"
#include "platform/ads/Ads.h"
#include "platform/input/GamepadButton.h"
#include "platform/input/Input.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Text.h"
#include "tank/TankShooting.h"

void PauseShortcuts::on_created() {
  // The keys the tanks fire with, read the way they read them.
  const rb::KeyCode keys[] = {Complete::TankShooting::stored_fire_key(1), Complete::TankShooting::stored_fire_key(2)};
  for (rb::KeyCode code : keys) {
    if (rb::Input::key_claimed(code)) continue;
    rb::Input::claim_key(code, true);
    claimed_.push_back(code);
  }
  if (hint && !hint_when_p_fires.empty() && rb::Input::key_claimed(rb::KeyCode::P)) hint->text = hint_when_p_fires;
}

void PauseShortcuts::on_destroyed() {
  for (rb::KeyCode k : claimed_) rb::Input::claim_key(k, false);
  claimed_.clear();
}

void PauseShortcuts::on_frame() {
  bool start_pressed = false;
  for (int i = 0; i < 2; ++i) {
    const rb::GamepadState& pad = rb::Input::gamepad(i);
    const bool held = pad.connected && pad.buttons[static_cast<size_t>(rb::GamepadButton::Start)];
    start_pressed = start_pressed || (held && !start_held_[i]);
    start_held_[i] = held;
  }
  pause_controller* pause = controller.get();
  if (!pause) return;
  if (Complete::MatchInput::pause_pressed(live_toggle(*pause, start_pressed))) pause->oc();
  // A restart or a leave fed to the match (pressed on this device or the
  // other side's) acts here, whichever screen is up.
  if (Complete::MatchInput::restart_pressed(false)) pause->restart_match();
  if (Complete::MatchInput::leave_pressed(false)) pause->leave_match();
}

bool PauseShortcuts::live_toggle(const pause_controller& pause, bool start_pressed) const {
  if (rb::Ads::covers_input()) return false;
  // Escape that pressed the open panel's resume button has done its work.
  if (rb::FocusNavigator::back_used_this_frame()) return false;
  // Losing the player, or the system's Back, only ever pauses; Back on the
  // open panel is the panel's own (it leaves for the menu).
  if (rb::Input::focus_lost() || rb::Input::back_pressed()) return !pause.open;
  const bool p_pauses = !rb::Input::key_claimed(rb::KeyCode::P) && rb::Input::get_key_down(rb::KeyCode::P);
  return rb::Input::get_key_down(rb::KeyCode::Escape) || p_pauses || start_pressed;
}
