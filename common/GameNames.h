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
// 1 = on the 2 PLAYERS page, the computer drives player 2, at skill 1-3.
inline constexpr const char* kP2Computer = "p2_computer";
inline constexpr const char* kComputerSkill = "computer_skill";
// The duel's arenas: 0 the hand-made ones, 1 mixed with generated mazes, 2 mazes only.
inline constexpr const char* kArenaSet = "arena_set";
// 0-100, on top of the sound switch.
inline constexpr const char* kVolumeMusic = "volume_music";
inline constexpr const char* kVolumeEffects = "volume_effects";
// 1 = the first-game card has been shown.
inline constexpr const char* kHintSeen = "hint_seen";
// The relay server online play goes through, as the player typed it ("HOST:PORT").
inline constexpr const char* kOnlineServer = "online_server";
// Drive keys, stored as the name of the key at that place on a US keyboard.
inline constexpr const char* kDriveKeys[2][4] = {{"Drive1Up", "Drive1Down", "Drive1Left", "Drive1Right"},
                                                 {"Drive2Up", "Drive2Down", "Drive2Left", "Drive2Right"}};
}  // namespace store_keys

namespace scene_names {
inline constexpr const char* kMobilMenu = "MobilMenu";
// Menu buttons ask for "MainMenu"; the main menu is "MobilMenu".
inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kOnePlayer = "1Player";
inline constexpr const char* kTwoPlayer = "2Player";
inline constexpr const char* kSinglePlayerArena = "Level6";
inline constexpr const char* kLevelPrefix = "Level";
// The duel's generated maze: a new one each time it loads.
inline constexpr const char* kGeneratedArena = "Maze";

// The arena scene of number n: "Level2" ... "Level10".
inline std::string level(int n) { return kLevelPrefix + std::to_string(n); }
}  // namespace scene_names
