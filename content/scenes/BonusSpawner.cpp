#include "common/Tuning.h"
#include "content/scenes/BonusSpawner.h"

#include "content/sounds/Sounds.h"
#include "content/templates/Templates.h"
#include "platform/core/GameObject.h"
#include "powerups/LerpColor.h"
#include "powerups/bonus_manager.h"

namespace content::scenes {

bonus_manager& add_bonus_spawner(rb::GameObject& match_controller) {
  auto& spawner = match_controller.add_component<bonus_manager>();
  spawner.bns_prefab = templates::bonus_pickup();
  spawner.prefab = templates::bonus_models();
  spawner.max_time = tuning::kBonusInterval;
  spawner.spawn_effect = sounds::get(sounds::kBonusSpawn);
  // The pickups' shared rim drifts slowly through colours; their models
  // keep the kind's own.
  match_controller.add_component<LerpColor>().mat = templates::bonus_rim_material();
  return spawner;
}

}  // namespace content::scenes
