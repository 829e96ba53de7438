/*
 * Draws a 64-bit seed from the shared random generator, makes a maze from it, logs the outcome and
 * builds the maze as an arena.
 */
#include "content/arena/MazeScene.h"

#include <cstdint>

#include "content/arena/ArenaBuilder.h"
#include "content/arena/MazeGenerator.h"
#include "platform/core/EventLog.h"
#include "platform/core/Random.h"

namespace content::arena {

void build_generated_arena() {
  // Drawn in a statement of its own because the order of two calls within one expression is
  // unspecified, and swapped halves would give another maze.
  const uint64_t high = rb::Random::next_u32();
  const uint64_t seed = high << 32 | rb::Random::next_u32();
  const GeneratedMaze maze = generate_maze(seed);
  rb::EventLog::emit("arena_generated", {{"seed", seed},
                                         {"width", maze.arena.cols()},
                                         {"height", maze.arena.rows()},
                                         {"walls", maze.walls},
                                         {"attempts", maze.attempts}});
  build_arena(maze.arena);
}

}  // namespace content::arena
