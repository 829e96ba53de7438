#pragma once
// The device's short vibration: a brief rumble on every connected gamepad
// that supports it and, in the browser, the phone's own vibration. Elsewhere
// (no gamepad, headless) it does nothing.
namespace rb {

void vibrate();

}  // namespace rb
