#include "match/PauseShortcuts.h"

#include "common/GameNames.h"
#include "match/pause_controller.h"
#include "platform/ads/Ads.h"
#include "platform/input/GamepadButton.h"
#include "platform/input/Input.h"
#include "platform/store/Store.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Text.h"

void PauseShortcuts::on_created() {
  // The same stored names the tanks read their fire keys from.
  for (const char* key : {store_keys::kFire1, store_keys::kFire2}) {
    if (!rb::Store::has_key(key)) continue;
    const std::optional<rb::KeyCode> code = rb::key_from_name(rb::Store::get_string(key));
    if (!code || rb::Input::key_claimed(*code)) continue;
    rb::Input::claim_key(*code, true);
    claimed_.push_back(*code);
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
  if (!pause || rb::Ads::covers_input()) return;
  // Escape that pressed the open panel's resume button has done its work.
  if (rb::FocusNavigator::back_used_this_frame()) return;
  if (rb::Input::focus_lost()) {
    if (!pause->open) pause->oc();
    return;
  }
  const bool p_pauses = !rb::Input::key_claimed(rb::KeyCode::P) && rb::Input::get_key_down(rb::KeyCode::P);
  if (rb::Input::get_key_down(rb::KeyCode::Escape) || p_pauses || start_pressed) pause->oc();
}
