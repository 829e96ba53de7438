/*
 * Sweeps a sphere from the eyes and judges only the first hit, so an obstacle in front hides a
 * player behind it.
 */
#include "ai/Sight.h"

#include "ai/EnemyStats.h"
#include "ai/StateController.h"
#include "platform/physics/Physics.h"

namespace sight {

rb::GameObject* player_in_sight(const StateController& controller, float range) {
  const rb::Transform* eyes = controller.eyes.get();
  if (!eyes || !controller.enemyStats) return nullptr;
  rb::RaycastHit hit;
  if (!rb::Physics::sphere_cast(eyes->position(), controller.enemyStats->lookSphereCastRadius, eyes->forward(), hit,
                                range))
    return nullptr;
  if (!hit.collider) return nullptr;
  const rb::GameObject& seen = hit.collider->game_object();
  if (!seen.compare_tag("Player") || seen.name() == kComputerTankName) return nullptr;
  // The tag and name are read from the collider's object, but callers get the body's object, where
  // they look up components such as the gun.
  return hit.body_object();
}

}  // namespace sight
