/*
 * Fires only after the checks pass in order: a player in sight, the countdown run out, then the
 * target's player number and the tank's own kind.
 */
#include "ai/AttackAction.h"

#include "ai/Difficulty.h"
#include "ai/EnemyStats.h"
#include "ai/Sight.h"
#include "ai/StateController.h"
#include "tank/TankShooting.h"

void AttackAction::Attack(StateController& controller) {
  if (!controller.enemyStats) return;
  rb::GameObject* seen = sight::player_in_sight(controller, controller.enemyStats->attackRange);
  if (!seen) return;
  // Must follow the sight check, because the call itself adds this frame's time to the clock.
  if (!controller.CheckIfCountDownElapsed(controller.enemyStats->attackRate)) return;
  auto* target = seen->get_component<Complete::TankShooting>();
  if (!target || (ai_difficulty::hard() && target->m_PlayerNumber != 1) || controller.bomb_tank) return;
  if (controller.tankShooting) controller.tankShooting->Fire();
}
