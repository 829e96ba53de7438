/*
 * Turns each frame's input into a choice to show or hide, with a new finger winning over keys and
 * pad. show() acts only on a change, so the event is written once per switch, and hiding changes
 * nothing but the group's alpha.
 */
#include "menus/TouchControlsShown.h"

#include <cmath>

#include "platform/core/EventLog.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"

namespace {
constexpr float kStickDrives = 0.5f;
}

void TouchControlsShown::on_first_frame() {
  const bool on = rb::Input::touch_screen() && !replay;
  shown_ = !on;  // so that show() below always applies
  show(on);
  settled_ = true;
  if (replay && group) group->blocks_raycasts = group->interactable = false;
}

bool TouchControlsShown::pad_drives() {
  bool drives = false;
  for (int i = 0; i < 2; ++i) {
    const rb::GamepadState& p = rb::Input::gamepad(i);
    auto& before = pad_before_[static_cast<size_t>(i)];
    if (p.connected) {
      // A button counts only in the frame it goes down, so one held since before does not hide the
      // controls again; a stick counts as long as it is past half way.
      for (size_t b = 0; b < p.buttons.size(); ++b) drives = drives || (p.buttons[b] && !before[b]);
      const rb::Vec2 s = p.left_stick;
      drives = drives || (std::isfinite(s.x) && std::isfinite(s.y) && glm::length(s) > kStickDrives);
    }
    before = p.buttons;
  }
  return drives;
}

void TouchControlsShown::on_frame() {
  if (replay) return;
  bool finger = false;
  for (const rb::PointerEvent& e : rb::Input::pointer_events())
    finger = finger || (e.id >= 0 && e.phase == rb::PointerPhase::Down);
  const bool keys = rb::Input::any_key_down();
  // Read before the branch, so pad_before_ stays current even when a finger decides.
  const bool pad = pad_drives();
  if (finger) show(true);
  // A finger still down keeps them, whatever else is pressed meanwhile.
  else if ((keys || pad) && rb::Input::touch_count() == 0) show(false);
}

void TouchControlsShown::show(bool on) {
  if (on == shown_) return;
  shown_ = on;
  if (group) group->alpha = on ? 1.0f : 0.0f;
  rb::EventLog::emit("touch_controls", {{"shown", on}});
}
