/*
 * Scales the turn by frame time, so the frame rate doesn't alter the sweep: 120 degrees a second
 * for 4 seconds gives about 480 degrees.
 */
#include "ai/ScanDecision.h"

#include "ai/EnemyStats.h"
#include "ai/StateController.h"
#include "platform/core/Time.h"

bool ScanDecision::Scan(StateController& controller) {
  if (!controller.enemyStats) return false;
  const float dt = rb::Time::delta_time();
  controller.transform().rotate(rb::Vec3(0, controller.enemyStats->searchingTurnSpeed * dt, 0));
  controller.stateTimeElapsed += dt;
  return controller.stateTimeElapsed >= controller.enemyStats->searchDuration;
}
