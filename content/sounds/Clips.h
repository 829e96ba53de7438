#pragma once
// The makers of every clip, one family per file. Each returns the finished
// samples at synth::kRate; Sounds.cpp names them and turns them into clips.
#include "content/sounds/Synth.h"

namespace content::sounds::clips {

using synth::Buffer;

// TankClips.cpp
Buffer engine_idle();
Buffer engine_drive();
Buffer tank_collision();
// WeaponClips.cpp
Buffer shot_normal();
Buffer shot_big();
Buffer missile_launch();
Buffer missile_beep();
Buffer laser();
Buffer magazine_full();
// ExplosionClips.cpp
Buffer tank_explosion(int variant);  // 0, 1, 2
Buffer explosion_big();
Buffer explosion_small();
// ImpactClips.cpp
Buffer shell_end_ice();
Buffer shell_end_dust();
Buffer shell_end_forest();
Buffer tink();
Buffer hit();
Buffer hit_armoured();
Buffer hit_ice();
Buffer ice_tick();
Buffer ice_crack();
// PickupClips.cpp
Buffer heal();
Buffer pickup_weapon();
Buffer pickup_speed();
Buffer bonus_spawn();
Buffer bonus_farewell();
Buffer heart_spawn();
// JingleClips.cpp
Buffer menu_swoosh();
Buffer ui_click();
Buffer score();
Buffer duel_victory();
Buffer game_over();
Buffer wave_won();
// MusicClips.cpp
Buffer music_winner();
Buffer music_menu();

}  // namespace content::sounds::clips
