/*
 * Remembers what was asked of the pointer and of text input, and forwards it to the backend if one
 * is installed. Because the wishes live apart from the backend, they outlast it and are replayed
 * to the next one; rumble is momentary and is not remembered.
 */
#include "platform/input/Device.h"

#include <algorithm>
#include <cmath>

namespace rb {

namespace {
struct State {
  DeviceBackend* backend = nullptr;
  bool pointer_shown = true;
  bool text_input = false;
};
State& S() {
  static State s;
  return s;
}
// NaN and infinity become 0, so a bad strength or duration means no rumble rather than the
// maximum.
float clamped(float v, float hi) { return std::isfinite(v) ? std::clamp(v, 0.0f, hi) : 0.0f; }
}  // namespace

void Device::set_backend(DeviceBackend* backend) {
  State& s = S();
  s.backend = backend;
  // The system's own start state (pointer shown, text as the system has
  // it) is left alone until something asks otherwise.
  if (!backend) return;
  if (!s.pointer_shown) backend->show_system_pointer(false);
  if (s.text_input) backend->set_text_input(true);
}

DeviceBackend* Device::backend() { return S().backend; }

void Device::show_system_pointer(bool shown) {
  State& s = S();
  if (s.pointer_shown == shown) return;
  s.pointer_shown = shown;
  if (s.backend) s.backend->show_system_pointer(shown);
}

bool Device::system_pointer_shown() { return S().pointer_shown; }

void Device::start_text_input() {
  // Unlike the pointer switch, a repeated request is passed on again even when text input is
  // already on.
  S().text_input = true;
  if (S().backend) S().backend->set_text_input(true);
}

void Device::stop_text_input() {
  S().text_input = false;
  if (S().backend) S().backend->set_text_input(false);
}

bool Device::text_input_on() { return S().text_input; }

void Device::rumble(float low, float high, float seconds) {
  if (S().backend) S().backend->rumble(clamped(low, 1), clamped(high, 1), clamped(seconds, 10));
}

}  // namespace rb
