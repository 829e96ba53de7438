#pragma once
// Is the chase target still in play? A destroyed tank is switched off, so
// the answer turns false the moment the target dies.
#include "ai/Decision.h"

class ActiveStateDecision : public Decision {
 public:
  bool Decide(StateController& controller) const override;
};
