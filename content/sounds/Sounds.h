#pragma once
// Every sound clip of the game, synthesised in code and looked up by name:
// content::sounds::get(content::sounds::kShotNormal). A clip's length is
// known at once; its samples are made when first read (see rb::AudioClip),
// so a run that plays nothing aloud never makes them.
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace content::sounds {

// Tank
inline constexpr const char* kEngineIdle = "engine_idle";        // loop
inline constexpr const char* kEngineDrive = "engine_drive";      // loop
inline constexpr const char* kTankCollision = "tank_collision";
// Shots
inline constexpr const char* kShotNormal = "shot_normal";
inline constexpr const char* kShotBig = "shot_big";              // shrapnel, big, ice, drunk
inline constexpr const char* kMissileLaunch = "missile_launch";
inline constexpr const char* kMissileBeep = "missile_beep";      // loop on the missile
inline constexpr const char* kLaser = "laser";
inline constexpr const char* kMagazineFull = "magazine_full";
// Explosions: the several tank deaths, then the big and small variants
inline constexpr const char* kExplosion1 = "explosion_1";
inline constexpr const char* kExplosion2 = "explosion_2";
inline constexpr const char* kExplosion3 = "explosion_3";
inline constexpr const char* kExplosionBig = "explosion_big";
inline constexpr const char* kExplosionSmall = "explosion_small";
// A shell's end, one per arena theme
inline constexpr const char* kShellEndIce = "shell_end_ice";
inline constexpr const char* kShellEndDust = "shell_end_dust";
inline constexpr const char* kShellEndForest = "shell_end_forest";
inline constexpr const char* kTink = "tink";                    // a shell off a wall
// Hits and health
inline constexpr const char* kHit = "hit";
inline constexpr const char* kHitArmoured = "hit_armoured";
inline constexpr const char* kHitIce = "hit_ice";
inline constexpr const char* kHeal = "heal";
// Power-ups
inline constexpr const char* kPickupWeapon = "pickup_weapon";
inline constexpr const char* kPickupSpeed = "pickup_speed";
inline constexpr const char* kBonusSpawn = "bonus_spawn";
inline constexpr const char* kBonusFarewell = "bonus_farewell";
inline constexpr const char* kHeartSpawn = "heart_spawn";
inline constexpr const char* kIceTick = "ice_tick";
inline constexpr const char* kIceCrack = "ice_crack";
// Interface and match
inline constexpr const char* kUiClick = "ui_click";
inline constexpr const char* kMenuSwoosh = "menu_swoosh";      // the menu's halves sliding
inline constexpr const char* kScore = "score";
inline constexpr const char* kDuelVictory = "duel_victory";
inline constexpr const char* kGameOver = "game_over";
inline constexpr const char* kWaveWon = "wave_won";
inline constexpr const char* kMusicWinner = "music_winner";      // loop
inline constexpr const char* kMusicMenu = "music_menu";          // loop

// Makes the samples of every clip now (once; later calls do nothing).
void make_all();
// Every clip, the ones heard first first: the order to make them in ahead
// of play.
std::vector<rb::AudioClipPtr> in_order_of_first_use();
// The clip called `name` (the same object every time). An unknown name is
// logged once and gives none.
rb::AudioClipPtr get(std::string_view name);
// The clip called `name` synthesised afresh now, not kept (benchmarks,
// tests); none when the name is unknown.
rb::AudioClipPtr make(std::string_view name);
// Every clip name, in a fixed order.
const std::vector<std::string>& names();
// Whether a clip is meant to be played looping (engines, music, beep).
bool is_loop(std::string_view name);

// The explosion of a tank's death, by index (wraps): the several variants.
rb::AudioClipPtr tank_explosion(int index);
inline constexpr int kTankExplosionCount = 3;

}  // namespace content::sounds
