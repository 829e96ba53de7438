#pragma once
// The game's tuning in one table: the defaults play rests on (speeds,
// cooldowns, damages, durations, counts) and the stored settings' defaults,
// each written once. Components take their field defaults from here and the
// templates their values, so retuning is one line. What a weapon kind does
// differently (its cooldown, its gun) is its row in common/WeaponKinds.h.
#include "platform/input/KeyCode.h"

namespace tuning {

// --- Driving (TankMovement) ---
inline constexpr float kDriveSpeed = 12;         // m_Speed, first_speed: world units per second
inline constexpr float kTurnSpeed = 180;         // m_TurnSpeed: degrees per second
inline constexpr float kEnginePitchRange = 0.2f;  // m_PitchRange: engine pitch wander either side of 1
inline constexpr float kDrunkSeconds = 3;        // max_drunk_time, drunk_time: reversed controls after a drunk hit
inline constexpr float kBoostSeconds = 10;       // how long a speed bonus lasts
inline constexpr float kBoostShareDefault = 1;   // speed_percent: share of the speed a boost adds (code default)
// The player tank's boost adds half: at 18 a boosted tank stays behind its
// own shells (20 while boosted); doubling to 24 would run it into them.
inline constexpr float kBoostShare = 0.5f;
inline constexpr float kBoostLaunchExtra = 5;    // added to the launch speed while boosted
inline constexpr float kMobileTurnSpeed = 4;     // mobile_rotate_speed: how fast the stick's heading is followed

// --- Firing (TankShooting) ---
inline constexpr float kLaunchSpeed = 15;        // m_MinLaunchForce: every shot with aim off
inline constexpr float kMaxLaunchSpeed = 30;     // m_MaxLaunchForce: a full charge with aim on
inline constexpr float kCooldown = 0.75f;        // m_MaxChargeTime: the plain gun's cooldown, seconds
inline constexpr int kMagazine = 5;              // Magazine: plain rounds ready

// --- Health (TankHealth) ---
inline constexpr float kTankHealth = 12;         // m_StartingHealth, m_CurrentHealth

// --- Shells (ball_bullet, ShellExplosion) ---
inline constexpr float kShellLifetime = 2;       // m_MaxLifeTime: seconds a shell flies
inline constexpr float kBlastDamageDefault = 100;  // m_MaxDamage code default; the templates set the real ones below
inline constexpr float kBlastForce = 1000;       // m_ExplosionForce
inline constexpr float kBlastRadius = 5;         // m_ExplosionRadius
// A normal shell takes a quarter of a tank's 12: four clean hits win a
// duel, the third leaves the tank smoking as a warning.
inline constexpr float kShellDamage = 3;
inline constexpr float kBigShellDamage = 6;      // two hits
inline constexpr float kHeavyShellDamage = 4;    // the big computer tank's gun
inline constexpr float kFragmentDamage = 2;      // shrapnel fragments
inline constexpr float kMissileDamage = 6;       // the guided missile's blast
inline constexpr float kMissileBlastRadius = 5;

// --- Power-ups ---
inline constexpr float kLaserDamage = 3;         // per tank entering the beam
inline constexpr float kLaserLength = 40;        // world units of beam ahead of the tank
inline constexpr float kBonusLifetime = 15;      // destroy_time: seconds an untaken pickup lies
inline constexpr float kBonusInterval = 3;       // max_time on the spawner: seconds of play between pickups
inline constexpr float kIceSeconds = 3;          // life_time of the ice block: seconds frozen

// --- Rounds (GameManager) ---
inline constexpr int kRoundsToWin = 5;           // m_NumRoundsToWin
inline constexpr float kRoundStartDelay = 3;     // m_StartDelay: seconds before a round's tanks may move
inline constexpr float kRoundEndDelay = 3;       // m_EndDelay: seconds after a round is decided

// --- Computer tanks (EnemyStats, round_controller, WaveState) ---
inline constexpr float kLookRange = 60;          // lookRange: length of the look decision's sight
inline constexpr float kSightRadius = 1;         // lookSphereCastRadius: radius of every sight cast
inline constexpr float kAttackRange = 140;       // attackRange: length of the attack action's sight
inline constexpr float kAttackRate = 1;          // attackRate: seconds in a state before it fires
inline constexpr float kSearchSeconds = 4;       // searchDuration: seconds the scan turns on the spot
inline constexpr float kSearchTurnSpeed = 120;   // searchingTurnSpeed: degrees per second while scanning
inline constexpr float kComputerSpeed = 9;       // real_speed, speed: driving speed of the first wave
inline constexpr float kSlowestComputerSpeed = 5;  // the waves never slow them below this
inline constexpr float kBigTankScale = 1.5f;     // big_rate: size of an armoured tank
inline constexpr float kBigTankHealth = 4;       // its health
inline constexpr float kBigTankTurnSpeed = 300;  // its turn speed, degrees per second
inline constexpr float kBigTankCooldown = 1.5f;  // its gun's cooldown, seconds
inline constexpr float kBlastCloudDamage = 5;    // a damaging particle cloud, to the first tank inside

// --- Hearts (heart_manager, heart_model) ---
inline constexpr float kHeartIntervalDefault = 20;  // heart_second code default
inline constexpr float kHeartInterval = 14;      // single player: seconds of play between hearts
inline constexpr float kDuelHeartInterval = 15;  // the duel: a heart at a bonus point this often
inline constexpr float kHeartLifetimeDefault = 8;  // dead_time code default
inline constexpr float kHeartLifetime = 10;      // seconds a heart lies on the ground
inline constexpr float kDuelHeal = 3;            // health a heart gives in the duel (single player: full)

// --- Stored settings' defaults (common/GameNames.h names the keys) ---
inline constexpr rb::KeyCode kFire1Key = rb::KeyCode::Q;      // Fire1
inline constexpr rb::KeyCode kFire2Key = rb::KeyCode::Space;  // Fire2
// Every other stored setting reads 0 (off, or none yet) when absent; the
// player colours fall back to default_player_color (common/PlayerColors.h).

}  // namespace tuning
