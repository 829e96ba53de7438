#pragma once
// The names that outlive a run: keys of the stored settings and the scene
// names. Saved settings files and the scenes' buttons depend on these exact
// strings, so they are written once, here, and never "tidied".
#include <string>

namespace store_keys {
// Player colours, six upper-case hex digits RRGGBB without "#".
inline constexpr const char* kP1Color = "p1_color";
inline constexpr const char* kP2Color = "p2_color";
// Fire keys, stored as key names.
inline constexpr const char* kFire1 = "Fire1";
inline constexpr const char* kFire2 = "Fire2";
// 1 = sound off.
inline constexpr const char* kSoundsClose = "sounds_close";
// 1 = night.
inline constexpr const char* kNightMode = "night_mode";
// Best kill counts of single player, by difficulty.
inline constexpr const char* kHardMaxScore = "hard_max_score";
inline constexpr const char* kNormalMaxScore = "normal_max_score";
// 1 = no adverts.
inline constexpr const char* kAdsOff = "ads_off";
// 1 = a touch in a player's lower corner brings the joystick under it.
inline constexpr const char* kFloatingJoystick = "floating_joystick";
}  // namespace store_keys

namespace scene_names {
inline constexpr const char* kMobilMenu = "MobilMenu";
// Menu buttons ask for "MainMenu"; the main menu is "MobilMenu".
inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kOnePlayer = "1Player";
inline constexpr const char* kTwoPlayer = "2Player";
inline constexpr const char* kSinglePlayerArena = "Level6";
inline constexpr const char* kLevelPrefix = "Level";

// The arena scene of number n: "Level2" ... "Level10".
inline std::string level(int n) { return kLevelPrefix + std::to_string(n); }
}  // namespace scene_names
