#pragma once
// Where the match scene's own spawn points stand. The first round's tanks are
// made there before the arena has loaded (later rounds use the arena's
// points), so these spots must be clear floor in every arena: the edge
// columns of the maze, one in each half, facing the other side.
#include "platform/core/Math.h"

namespace content::scenes {

struct SpawnPlace {
  rb::Vec3 position;
  float yaw;  // degrees
};

inline constexpr SpawnPlace kMatchSpawns[2] = {
    {rb::Vec3(-6, 0, -29), 0},   // player 1, the left edge
    {rb::Vec3(6, 0, 29), 180},   // player 2, the right edge
};

}  // namespace content::scenes
