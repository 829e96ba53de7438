#pragma once
// The device's short vibration: a brief rumble on every connected gamepad
// that supports it. Elsewhere (no gamepad, headless) it does nothing.
namespace rb {

void vibrate();

}  // namespace rb
