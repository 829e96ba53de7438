/*
 * Keeps a list of the live listeners, searched afresh whenever the current one is wanted, and one
 * master volume and silence switch that belong to the program, not to a listener.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

namespace rb {

namespace {
float master_volume = 1.0f;
bool silenced_by_player = false;
}

// Lives as long as the program, like every registry that components leave
// when they die.
std::vector<AudioListener*>& AudioListener::registry() {
  static auto* listeners = new std::vector<AudioListener*>();
  return *listeners;
}

AudioListener::AudioListener() { registry().push_back(this); }

AudioListener::~AudioListener() {
  auto& r = registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

AudioListener* AudioListener::current() {
  for (AudioListener* l : registry())
    if (l->is_active_and_enabled()) return l;
  return nullptr;
}

float AudioListener::volume() { return master_volume; }

bool AudioListener::silenced() { return silenced_by_player; }

void AudioListener::set_silenced(bool on) { silenced_by_player = on; }

void AudioListener::set_volume(float v) {
  // NaN would pass through std::clamp, so a non-finite value becomes full volume; 1.5 gives 1 and
  // -0.2 gives 0.
  master_volume = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}

}  // namespace rb
