/*
 * Hands the agent the target's current position on each call; with no target, the agent's previous
 * destination stands.
 */
#include "ai/ChaseAction.h"

#include "ai/StateController.h"
#include "platform/nav/NavMeshAgent.h"

void ChaseAction::Chase(StateController& controller) {
  rb::NavMeshAgent* agent = controller.navMeshAgent.get();
  const rb::Transform* target = controller.chaseTarget.get();
  if (!agent || !target) return;
  agent->set_destination(target->position());
  agent->resume();
}
