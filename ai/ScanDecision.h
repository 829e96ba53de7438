#pragma once
// Turns the tank on the spot, searching; true once the search has run its
// time in this state. It advances the same clock as the attack countdown.
#include "ai/Decision.h"

class ScanDecision : public Decision {
 public:
  bool Decide(StateController& controller) const override { return Scan(controller); }
  static bool Scan(StateController& controller);
};
