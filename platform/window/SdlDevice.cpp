/*
 * Passes pointer visibility, text input and rumble requests on to SDL, each doing nothing while
 * the SDL subsystem it needs is down; rumble may open controllers, which the destructor closes.
 */
#include "platform/window/SdlDevice.h"

#include <SDL.h>

#include <cmath>

namespace rb {

SdlDevice::~SdlDevice() {
  // Another backend may have been installed since; that one must stay registered.
  if (Device::backend() == this) Device::set_backend(nullptr);
  // Looked up again: after SDL's own shutdown the pads are gone already.
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
  for (int32_t id : opened_)
    if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(id)) SDL_GameControllerClose(pad);
}

void SdlDevice::show_system_pointer(bool shown) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

void SdlDevice::set_text_input(bool on) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (on)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

void SdlDevice::rumble(float low, float high, float seconds) {
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
  // Expects 0 to 1, as a larger value would not fit 16 bits: 0.5 becomes 32768, 1 becomes 65535.
  const auto motor = [](float v) { return static_cast<Uint16>(std::lround(v * 65535.0f)); };
  const auto ms = static_cast<Uint32>(std::lround(seconds * 1000.0f));
  const int count = SDL_NumJoysticks();
  for (int i = 0; i < count; ++i) {
    if (!SDL_IsGameController(i)) continue;
    // Finds a pad that is already open, which is used without being recorded in opened_.
    SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
    if (!pad) {
      pad = SDL_GameControllerOpen(i);
      if (!pad) continue;
      // Stores the instance id because device indices shift as pads come and go.
      opened_.push_back(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)));
    }
    // Pads without motors refuse; that is fine.
    SDL_GameControllerRumble(pad, motor(low), motor(high), ms);
  }
}

}  // namespace rb
