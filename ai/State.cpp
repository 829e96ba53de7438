/*
 * Runs the actions before the transitions, so decisions see what the actions just changed.
 */
#include "ai/State.h"

#include "ai/Action.h"
#include "ai/Decision.h"
#include "ai/StateController.h"

void State::UpdateState(StateController& controller) const {
  DoActions(controller);
  CheckTransitions(controller);
}

void State::DoActions(StateController& controller) const {
  for (const Action* a : actions)
    if (a) a->Act(controller);
}

void State::CheckTransitions(StateController& controller) const {
  for (const Transition& t : transitions) {
    if (!t.decision) continue;
    const bool yes = t.decision->Decide(controller);
    // A remain-state answer changes nothing, so if the first transition leads to a real state and
    // the second says remain, the first one's choice stands.
    controller.TransitionToState(yes ? t.trueState : t.falseState);
  }
}
