#pragma once
// A computer tank's sight: a sphere swept from its eyes straight ahead. Only
// a tank tagged "Player" that is not itself a copy of the computer tank
// counts as a player in sight.
#include "platform/core/GameObject.h"

class StateController;

namespace sight {

// The name every copy of the computer tank template carries.
inline constexpr const char* kComputerTankName = "AITankChaser(Clone)";

// The object of the body that owns the hit collider, when the first thing
// the cast touches within `range` is a player; otherwise null.
rb::GameObject* player_in_sight(const StateController& controller, float range);

}  // namespace sight
