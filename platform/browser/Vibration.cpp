#include "platform/browser/Vibration.h"

#include <SDL.h>

#include <vector>

namespace rb {

namespace {

constexpr Uint16 kLowMotor = 0x7000;
constexpr Uint16 kHighMotor = 0xB000;
constexpr Uint32 kRumbleMs = 250;

// Controllers this file opened itself; kept open, or the rumble would stop.
std::vector<SDL_GameController*>& opened_here() {
  static std::vector<SDL_GameController*> pads;
  return pads;
}

}  // namespace

void vibrate() {
  // Headless runs and programs without the controller subsystem have no pad.
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
  const int count = SDL_NumJoysticks();
  for (int i = 0; i < count; ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
    if (!pad) {
      pad = SDL_GameControllerOpen(i);
      if (!pad) continue;
      opened_here().push_back(pad);
    }
    // Pads without motors refuse; that is fine.
    SDL_GameControllerRumble(pad, kLowMotor, kHighMotor, kRumbleMs);
  }
}

}  // namespace rb
