#pragma once
// One exit of a state: the question and where each answer leads. Staying
// put is a target equal to the controller's remain state, never a null.
class Decision;
class State;

struct Transition {
  const Decision* decision = nullptr;
  const State* trueState = nullptr;
  const State* falseState = nullptr;
};
