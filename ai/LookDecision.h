#pragma once
// Is a player in sight? A gun loaded with a guided missile fires whatever
// is in sight; a laser fires at a player seen. A player seen becomes the
// chase target; otherwise the target stays what it was.
#include "ai/Decision.h"

class LookDecision : public Decision {
 public:
  bool Decide(StateController& controller) const override { return Look(controller); }
  static bool Look(StateController& controller);
};
