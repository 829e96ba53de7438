/*
 * Turns the stored percentages into bus gains, 50 becoming 0.5; nothing here watches the store, so
 * a changed volume is heard after the next apply().
 */
#include "menus/VolumeSettings.h"

#include "common/GameNames.h"
#include "common/StoredChoice.h"
#include "platform/audio/AudioSource.h"

namespace volume_settings {

int music() { return stored_choice::read(store_keys::kVolumeMusic, 0, 100, kDefault); }
int effects() { return stored_choice::read(store_keys::kVolumeEffects, 0, 100, kDefault); }

void apply() {
  rb::AudioSource::set_bus_volume(rb::AudioBus::Music, static_cast<float>(music()) / 100.0f);
  rb::AudioSource::set_bus_volume(rb::AudioBus::Effects, static_cast<float>(effects()) / 100.0f);
}

}  // namespace volume_settings
