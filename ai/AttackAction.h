#pragma once
// Fires at a player straight ahead once the state has seen one for the
// attack rate's time. The clock runs only in frames with a player in the
// attack sight, and firing never resets it: after that the gun's own
// cooldown sets the pace. In the hard difficulty only the human player is
// fired at; bomb tanks never fire.
#include "ai/Action.h"

class AttackAction : public Action {
 public:
  void Act(StateController& controller) const override { Attack(controller); }
  static void Attack(StateController& controller);
};
