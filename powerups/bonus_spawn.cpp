#include "powerups/bonus_spawn.h"

#include <algorithm>

#include "platform/core/Random.h"
#include "platform/render/MeshRenderer.h"
#include "powerups/bonus_manager.h"

rb::Ref<bonus_spawn> bonus_spawn::spawn;

void bonus_spawn::on_created() {
  spawn = this;
  for (rb::Transform* child : transform().children()) {
    positions.emplace_back(child);
    // The markers are for the arena's author, not for play.
    if (auto* r = child->game_object().get_component<rb::MeshRenderer>()) r->set_enabled(false);
  }
}

void bonus_spawn::on_frame() {
  if (bonus_manager::mngr) bonus_manager::mngr->start();
}

int bonus_spawn::choose_point() {
  const int n = static_cast<int>(positions.size());
  if (n == 0) return -1;
  for (;;) {
    const int index = rb::Random::range_int(0, n);
    // All but one used: every point is free again, even where a pickup
    // still lies. (At or above, so a record that somehow outgrew the list
    // cannot keep the draw going for ever.)
    if (static_cast<int>(spawned_count.size()) >= n - 1) spawned_count.clear();
    if (std::find(spawned_count.begin(), spawned_count.end(), index) != spawned_count.end()) continue;
    spawned_count.push_back(index);
    return index;
  }
}
