#pragma once
// The touch-controls panel of a match scene: for each player a joystick and
// a fire button in the lower corner of that player's half (player 1 on the
// left). On desktop the joysticks also take W A S D (player 1) or the arrow
// keys (player 2) and the first or second gamepad's left stick, and the
// fire buttons that gamepad's A and right shoulder. Under them lies each
// player's floating-joystick region (taking touches only while that setting
// is on).
namespace rb {
class Transform;
}
class mobile_controller;

namespace content::scenes {

// Builds the panel under a screen canvas; `players` is 1 or 2.
mobile_controller& make_touch_controls(rb::Transform& canvas, int players);

}  // namespace content::scenes
