#pragma once
// Drives along the patrol list in order, wrapping at its end. With a list of
// one point (the player's tank) it keeps heading for that point's current
// position.
#include "ai/Action.h"

class PatrolAction : public Action {
 public:
  void Act(StateController& controller) const override { Patrol(controller); }
  static void Patrol(StateController& controller);
};
