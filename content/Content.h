#pragma once
// The game's data: scenes, templates, arenas, meshes, sounds and icons.
#include <optional>
#include <string>

namespace content {

inline constexpr const char* kStartupScene = "Startup";

// What the command line tells the game's content.
struct GameOptions {
  std::string bots;  // "", "1", "2" or "both": the autopilot drives these players
  double trace = 0;  // seconds between "snapshot" events of the match; 0: none
  std::string bot_skill = "";  // "", "beginner", "1", "2" or "3": how well they play; "": full strength
};

// An online duel: the autopilot drives this side's player (1 or 2), or
// nobody (0), and no other; none goes back to --bots and the stored choice.
void set_online_driver(std::optional<int> player);
// The match is (or the next one will be) an online duel.
bool online_match();

// Registers every scene and template with the engine.
void register_content(const GameOptions& options);

}  // namespace content
