#pragma once
// Keys and a gamepad stick standing in for a touch joystick on desktop. The
// value has the joystick's shape: inside the unit circle, and never exactly
// zero on either axis while a direction is held, because the tank treats a
// zero horizontal value as "keep the heading" (a tiny value stands in).
#include "platform/core/Math.h"
#include "platform/input/KeyCode.h"

class DesktopStick {
 public:
  rb::KeyCode up = rb::KeyCode::None;
  rb::KeyCode down = rb::KeyCode::None;
  rb::KeyCode left = rb::KeyCode::None;
  rb::KeyCode right = rb::KeyCode::None;
  int gamepad = -1;              // index of the gamepad whose left stick drives, -1 none
  float dead_zone = 0.2f;

  static constexpr float kTiny = 0.001f;

  static DesktopStick wasd(int gamepad_index);
  static DesktopStick arrows(int gamepad_index);
  // A player's stored drive keys (the defaults above until remapped).
  static DesktopStick stored(int player, int gamepad_index);

  // Zero when nothing is held.
  rb::Vec2 value() const;
  // A held direction with exact zeros replaced by the tiny value.
  static rb::Vec2 never_zero(rb::Vec2 v);
};
