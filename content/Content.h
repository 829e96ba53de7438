#pragma once
// The game's data: scenes, templates, arenas, meshes, sounds and icons.
#include <string>

namespace content {

inline constexpr const char* kStartupScene = "Startup";

// What the command line tells the game's content.
struct GameOptions {
  std::string bots;  // "", "1", "2" or "both": the autopilot drives these players
  double trace = 0;  // seconds between "snapshot" events of the match; 0: none
  std::string bot_skill = "";  // "", "beginner", "1", "2" or "3": how well they play; "": full strength
};

// Registers every scene and template with the engine.
void register_content(const GameOptions& options);

}  // namespace content
