#pragma once
// Drives at the chase target, following it every frame.
#include "ai/Action.h"

class ChaseAction : public Action {
 public:
  void Act(StateController& controller) const override { Chase(controller); }
  static void Chase(StateController& controller);
};
