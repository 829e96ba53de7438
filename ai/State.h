#pragma once
// A state of a computer tank's brain: what it does each frame and the
// transitions it weighs afterwards. States are shared data; the controller
// holds which one a tank is in.
#include <string>
#include <vector>

#include "ai/Transition.h"

class Action;
class StateController;

class State {
 public:
  std::string name;  // shown in the event log
  std::vector<const Action*> actions;
  std::vector<Transition> transitions;

  State() = default;
  explicit State(std::string n) : name(std::move(n)) {}

  void UpdateState(StateController& controller) const;
  // Every action, first to last.
  void DoActions(StateController& controller) const;
  // Every transition, first to last, without stopping early: each decision
  // is asked every frame (some act as they answer), and when several lead
  // to real states the last one wins.
  void CheckTransitions(StateController& controller) const;
};
