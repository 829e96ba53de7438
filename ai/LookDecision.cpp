#include "ai/LookDecision.h"

#include "ai/EnemyStats.h"
#include "ai/Sight.h"
#include "ai/StateController.h"
#include "tank/TankShooting.h"

bool LookDecision::Look(StateController& controller) {
  using Complete::WeaponGun;
  Complete::TankShooting* gun = controller.tankShooting.get();
  // A missile finds its own way: it goes at once. The beam waits for a
  // player in sight.
  auto loaded = [&](WeaponGun g) { return gun && Complete::weapon_row(gun->bullet_type).gun == g; };
  if (loaded(WeaponGun::Launcher)) gun->Fire();
  if (!controller.enemyStats) return false;
  rb::GameObject* seen = sight::player_in_sight(controller, controller.enemyStats->lookRange);
  if (!seen) return false;
  if (loaded(WeaponGun::Beam)) gun->Fire();
  controller.chaseTarget = &seen->transform();
  return true;
}
