#pragma once
// SDL key symbols to the engine's key codes. Letters and digits follow the
// keyboard layout (the key that types "A" is A); None for keys we do not name.
#include <cstdint>

#include "platform/input/KeyCode.h"

namespace rb {

KeyCode key_from_sdl(int32_t sdl_keycode);
// The place of a key: the key a US keyboard has there, for letters, digits
// and arrows (None for the rest, whose places nothing reads).
KeyCode key_place_from_sdl(int sdl_scancode);

}  // namespace rb
