#pragma once
// Where the arena's sun points by day and at night (Euler angles). At night
// it points up and lights nothing, so only the torches show the arena.
#include "platform/core/Math.h"

inline const rb::Vec3 kDaySun{50, 330, 0};
inline const rb::Vec3 kNightSun{300, 0, 0};
