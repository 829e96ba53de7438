#pragma once
// A question a state asks every frame to choose where to go next. Shared like
// actions; some answers have side effects on the tank (see each kind).
class StateController;

class Decision {
 public:
  virtual ~Decision() = default;
  virtual bool Decide(StateController& controller) const = 0;
};
