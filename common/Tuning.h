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
inline constexpr float kContactPush = 350;       // force each of two touching tanks pushes itself away with

// --- Firing (TankShooting) ---
inline constexpr float kLaunchSpeed = 15;        // m_MinLaunchForce: every shot with aim off
inline constexpr float kMaxLaunchSpeed = 30;     // m_MaxLaunchForce: a full charge with aim on
inline constexpr float kCooldown = 0.75f;        // m_MaxChargeTime: the plain gun's cooldown, seconds
inline constexpr int kMagazine = 5;              // Magazine: plain rounds ready

// --- Health (TankHealth) ---
inline constexpr float kTankHealth = 12;         // m_StartingHealth, m_CurrentHealth
inline constexpr float kSinglePlayerHealth = 10;  // the one player's m_StartingHealth in single player
inline constexpr float kSmokeHealth = 4;         // a tank smokes at this health or less
inline constexpr float kFireHealth = 2;          // and burns at this or less
inline constexpr float kHitGuardSeconds = 0.01f;  // a second report of one hit this soon costs nothing and is not heard
inline constexpr float kHealSignSeconds = 1.5f;  // the heal indicator shows this long after a heal
inline constexpr float kTankExplosionSeconds = 2;  // a destroyed tank's explosion stays this long
inline constexpr float kContactEffectSeconds = 1;  // the sparks where two tanks touch stay this long

// --- Shells (ball_bullet, ShellExplosion) ---
inline constexpr float kShellLifetime = 2;       // m_MaxLifeTime: seconds a shell flies
inline constexpr float kShellEndSoundEarly = 0.5f;   // its end sound (and its round back) this long before it goes
inline constexpr float kShellEndEffectEarly = 0.2f;  // its end effect this long before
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
inline constexpr float kMissileBlastSeconds = 3;  // the missile's explosion stays this long

// --- Track marks (Skidmarks, WheelSkid) ---
inline constexpr int kTrackMarkSections = 22;     // MAX_MARKS: the newest sections of a tank's marks that are kept
inline constexpr float kTrackMarkWidth = 0.35f;   // MARK_WIDTH, world units
inline constexpr float kTrackMarkLift = 0.02f;    // GROUND_OFFSET: along the ground normal
inline constexpr float kTrackMarkSpacing = 0.25f;  // MIN_DISTANCE: between sections of one track
inline constexpr float kSkidFxSpeed = 0.5f;       // SKID_FX_SPEED: the slip at which a wheel starts leaving marks
inline constexpr float kMaxSkidIntensity = 20;    // MAX_SKID_INTENSITY: the slip that gives a fully dark mark
inline constexpr float kWheelSlipMultiplier = 100;  // WHEEL_SLIP_MULTIPLIER: the weight of wheel spin in the slip

// --- Power-ups ---
inline constexpr float kLaserDamage = 3;         // per tank entering the beam
inline constexpr float kLaserLength = 40;        // world units of beam ahead of the tank
inline constexpr float kBonusLifetime = 15;      // destroy_time: seconds an untaken pickup lies
inline constexpr float kBonusInterval = 3;       // max_time on the spawner: seconds of play between pickups
inline constexpr float kIceSeconds = 3;          // life_time of the ice block: seconds frozen
inline constexpr float kIceThawEarly = 0.2f;     // the tank thaws this long before the block's lifetime ends
inline constexpr float kIceBlockLate = 0.2f;     // the block goes this long after it
inline constexpr float kShrapnelBurstEarly = 0.2f;  // a shrapnel shell bursts this long before its life ends
inline constexpr float kFragmentLifetime = 5;    // m_MaxLifeTime of each fragment of the burst
inline constexpr float kFragmentSpeed = 25.5f;   // the fragments' launch speed
inline constexpr float kBonusSpin = 4;           // degrees a pickup turns each frame
inline constexpr float kBonusFarewell = 0.8f;    // an untaken pickup's farewell starts this long before it goes
inline constexpr float kBonusTakenLinger = 1;    // a taken pickup stays this long (a speed bonus open to a second tank)
inline constexpr float kLureStop = 0;            // a lured computer tank's stopping distance at a pickup
inline constexpr float kPlayerStop = 5;          // and at the player's tank
inline constexpr float kFlashHalfCycle = 3;      // flash_speed: seconds a flashing text takes each way
inline constexpr float kColourChangeSeconds = 6;  // smooth: seconds a colour-changing material takes per colour

// --- Rounds (GameManager) ---
inline constexpr int kRoundsToWin = 5;           // m_NumRoundsToWin
inline constexpr float kRoundStartDelay = 3;     // m_StartDelay: seconds before a round's tanks may move
inline constexpr float kRoundEndDelay = 3;       // m_EndDelay: seconds after a round is decided

// --- End of a match and of a wave (GameManager's presentation) ---
inline constexpr float kWinLabelSeconds = 1.5f;  // win_delay: the first stage, the label over the winner
inline constexpr float kWinLabelDelay = 0.8f;    // camera_wait_time: the label shows this long after the round end
inline constexpr float kWinnerSpinSeconds = 2;   // rotate_time: the winner's spin, reset at every round start
inline constexpr float kWaveSpinSeconds = 1;     // ai_rotate_time: the player's spin after a won wave
inline constexpr float kSpinStartRate = 2;       // speed: degrees per frame a spin starts from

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
inline constexpr float kHardAttackRange = 160;   // attackRange with the hard difficulty
inline constexpr float kEasyAttackRange = 40;    // attackRange otherwise
inline constexpr float kComputerPushBack = 250;  // force a computer tank pushes itself off what it touches with
inline constexpr float kBombDamage = 2;          // a bomb tank's blast, to the player it reaches
inline constexpr float kBombSelfDamage = 1;      // and to itself

// --- Camera (CameraControl, CameraShake) ---
inline constexpr float kCameraDampTime = 0.2f;   // m_DampTime: seconds the rig's glide takes to settle
inline constexpr float kRoundEndShakeWindow = 0.8f;  // wait_time: seconds after a round end in which the rig shakes
inline constexpr float kRoundEndShakeSeconds = 0.4f;  // the round end's shake
inline constexpr float kRoundEndShakeAmount = 0.4f;
inline constexpr float kBombShakeSeconds = 0.4f;  // a bomb tank going off against the player
inline constexpr float kBombShakeAmount = 0.4f;
inline constexpr float kHitShakeSeconds = 0.2f;  // a tank hit
inline constexpr float kHitShakeAmount = 0.2f;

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
