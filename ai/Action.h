#pragma once
// Something a computer tank does every frame while a state holds it. Actions
// are shared by every tank that uses them and keep nothing of their own: all
// that varies per tank lives on the controller passed in.
class StateController;

class Action {
 public:
  virtual ~Action() = default;
  virtual void Act(StateController& controller) const = 0;
};
