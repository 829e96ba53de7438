/*
 * Tests the target's own active flag; having no target also answers false.
 */
#include "ai/ActiveStateDecision.h"

#include "ai/StateController.h"

bool ActiveStateDecision::Decide(StateController& controller) const {
  const rb::Transform* target = controller.chaseTarget.get();
  return target && target->game_object().active_self();
}
