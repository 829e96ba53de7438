#pragma once
// Turns an arena read from its file into the objects of its scene: the maze
// walls, ground tiles and border under the theme's three parents, the theme
// with its decorations, sun and torches, the sliding walls, the spawn, bonus
// and patrol points in their order, and the navigation-mesh baker.
#include "content/arena/ArenaData.h"
#include "platform/core/GameObject.h"

namespace content::arena {

// Names of the objects the builder makes, for tests and tools.
inline constexpr const char* kLabyrinth = "Labrinth";
inline constexpr const char* kGround = "Ground";
inline constexpr const char* kBorder = "Out";
inline constexpr const char* kTorches = "Torches";
inline constexpr const char* kSpawnPoints = "SpawnPoints";
inline constexpr const char* kBonusPoints = "BonusSpawns";
inline constexpr const char* kWayPoints = "WayPoints";

// Builds into the scene being built (or the active scene); returns the root.
rb::GameObject& build_arena(const ArenaData& a);

}  // namespace content::arena
