/*
 * Looks for a player ahead and, while answering, may fire the gun and replace the chase target.
 */
#include "ai/LookDecision.h"

#include "ai/EnemyStats.h"
#include "ai/Sight.h"
#include "ai/StateController.h"
#include "tank/TankShooting.h"

bool LookDecision::Look(StateController& controller) {
  using Kind = Complete::TankShooting::bullet_types;
  Complete::TankShooting* gun = controller.tankShooting.get();
  // Comes before the sight and tuning checks, so a guided gun is told to fire even when no player
  // is seen.
  if (gun && gun->bullet_type == Kind::Guided) gun->Fire();
  if (!controller.enemyStats) return false;
  rb::GameObject* seen = sight::player_in_sight(controller, controller.enemyStats->lookRange);
  if (!seen) return false;
  if (gun && gun->bullet_type == Kind::Laser) gun->Fire();
  controller.chaseTarget = &seen->transform();
  return true;
}
