#pragma once
// Generated mazes on the hand-made arenas' grid (17 rows by 31 columns of
// 2-unit cells): rooms two cells wide between one-cell walls, joined by a
// random spanning tree and then opened further so that loops run round
// every wall: no room hangs on a single opening, so no single corridor
// decides a match. The two corners where
// the first round starts are always open rooms. Spawn and bonus points are
// placed from the seed, and every attempt goes through the arena checks;
// an attempt they refuse is made again from the next seed in line.
//
// Everything comes from the seed through a generator of its own, so a seed
// gives the same maze on every platform and in every run.
#include <cstdint>
#include <vector>

#include "content/arena/ArenaReader.h"

namespace content::arena {

struct GeneratedMaze {
  ArenaData arena;
  uint64_t seed = 0;  // the seed asked for
  int attempts = 1;   // 1 when the first one passed the checks
  int walls = 0;      // solid cells of the map
};

inline constexpr int kMazeRows = 17, kMazeCols = 31;
inline constexpr int kMaxMazeAttempts = 16;

// One attempt, checked or not: the map, its points and facings.
ArenaData maze_attempt(uint64_t seed);
// Every check a generated arena must pass: the arena file checks, the first
// round's points, and each spawn point reachable from every other one and
// from every bonus point. Empty when it passes.
std::vector<ArenaError> check_maze(const ArenaData& a);
// Attempts until one passes (at most kMaxMazeAttempts; the last is kept
// even if refused, with the reasons logged, which the tests rule out).
GeneratedMaze generate_maze(uint64_t seed);

}  // namespace content::arena
