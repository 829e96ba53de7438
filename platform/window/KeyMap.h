#pragma once
// SDL key symbols to the engine's key codes. Letters and digits follow the
// keyboard layout (the key that types "A" is A); None for keys we do not name.
#include <cstdint>

#include "platform/input/KeyCode.h"

namespace rb {

KeyCode key_from_sdl(int32_t sdl_keycode);

}  // namespace rb
