/*
 * Steers the agent to the current patrol point and moves the index on at arrival. The index lives
 * on the controller, so tanks sharing one list keep their own places.
 */
#include "ai/PatrolAction.h"

#include "ai/StateController.h"
#include "platform/nav/NavMeshAgent.h"

void PatrolAction::Patrol(StateController& controller) {
  rb::NavMeshAgent* agent = controller.navMeshAgent.get();
  const TransformList* points = controller.wayPointList.get();
  if (!agent || !points || points->empty()) return;
  const int n = static_cast<int>(points->size());
  // A list shortened by someone else leaves the index past its end.
  if (controller.nextWayPoint < 0 || controller.nextWayPoint >= n) controller.nextWayPoint = 0;
  if (const rb::Transform* p = (*points)[controller.nextWayPoint].get()) agent->set_destination(p->position());
  agent->resume();
  // A path still being worked out must not count as arrival. With 3 points, index 2 wraps to 0.
  if (agent->remaining_distance() <= agent->stopping_distance() && !agent->path_pending())
    controller.nextWayPoint = (controller.nextWayPoint + 1) % n;
}
