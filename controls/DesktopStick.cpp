/*
 * Turns four keys and an optional gamepad stick into one direction. The factories fill in the keys
 * from the defaults or the stored set, and value() reads the devices afresh on each call. Keys
 * come first, and the stick counts only while they give no direction.
 */
#include "controls/DesktopStick.h"

#include <cmath>

#include "controls/DriveKeys.h"
#include "platform/input/Input.h"

namespace {

DesktopStick from_keys(const drive_keys::Set& keys, int gamepad_index) {
  DesktopStick s;
  s.up = keys[drive_keys::kUp];
  s.down = keys[drive_keys::kDown];
  s.left = keys[drive_keys::kLeft];
  s.right = keys[drive_keys::kRight];
  s.gamepad = gamepad_index;
  return s;
}

}  // namespace

// Player 1's and player 2's default drive keys.
DesktopStick DesktopStick::wasd(int gamepad_index) { return from_keys(drive_keys::defaults(1), gamepad_index); }
DesktopStick DesktopStick::arrows(int gamepad_index) { return from_keys(drive_keys::defaults(2), gamepad_index); }

DesktopStick DesktopStick::stored(int player, int gamepad_index) {
  return from_keys(drive_keys::stored(player), gamepad_index);
}

rb::Vec2 DesktopStick::never_zero(rb::Vec2 v) {
  // A true zero means nothing is held, so it stays zero.
  if (v.x == 0 && v.y == 0) return v;
  if (v.x == 0) v.x = kTiny;
  if (v.y == 0) v.y = kTiny;
  return v;
}

rb::Vec2 DesktopStick::value() const {
  // By place, so the keys under the hand are the same on every layout.
  auto held = [](rb::KeyCode k) { return k != rb::KeyCode::None && rb::Input::get_key_at(k); };
  rb::Vec2 keys(static_cast<float>(held(right)) - static_cast<float>(held(left)),
                static_cast<float>(held(up)) - static_cast<float>(held(down)));
  // Up and right together give (1, 1), scaled to about (0.71, 0.71), so diagonals are no faster.
  // Opposite keys cancel out, which lets the gamepad through.
  if (keys.x != 0 || keys.y != 0) return never_zero(keys / std::sqrt(glm::dot(keys, keys)));
  if (gamepad < 0) return rb::Vec2(0);
  const rb::GamepadState& pad = rb::Input::gamepad(gamepad);
  rb::Vec2 stick = pad.left_stick;
  // A NaN would fail both length comparisons below and reach the tank.
  if (!pad.connected || !std::isfinite(stick.x) || !std::isfinite(stick.y)) return rb::Vec2(0);
  const float len = std::sqrt(glm::dot(stick, stick));
  if (len <= dead_zone) return rb::Vec2(0);
  if (len > 1) stick /= len;
  return never_zero(stick);
}
