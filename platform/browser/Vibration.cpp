#include "platform/browser/Vibration.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/input/Device.h"

namespace rb {

void vibrate() {
  // Both motors, the high one stronger, for a quarter of a second.
  Device::rumble(0x7000 / 65535.0f, 0xB000 / 65535.0f, 0.25f);
#ifdef __EMSCRIPTEN__
  // And the phone itself, where the browser lets a page vibrate it.
  EM_ASM({
    if (navigator.vibrate) navigator.vibrate(250);
  });
#endif
}

}  // namespace rb
