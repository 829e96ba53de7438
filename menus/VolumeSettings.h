#pragma once
// The player's music and effects volumes, stored 0 to 100 ("volume_music",
// "volume_effects"; 100 until changed), put on the audio buses. The sound
// switch still silences everything, whatever the volumes.
namespace volume_settings {

inline constexpr int kDefault = 100;

int music();
int effects();
// Sets both bus volumes from the stored values.
void apply();

}  // namespace volume_settings
