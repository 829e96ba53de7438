#include "platform/browser/Vibration.h"

#include "platform/input/Device.h"

namespace rb {

void vibrate() {
  // Both motors, the high one stronger, for a quarter of a second.
  Device::rumble(0x7000 / 65535.0f, 0xB000 / 65535.0f, 0.25f);
}

}  // namespace rb
