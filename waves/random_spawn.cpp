#include "waves/random_spawn.h"

#include "common/MatchState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

rb::Ref<random_spawn> random_spawn::rnd;

void random_spawn::on_created() {
  // The arena loaded before this one keeps its lists until it is gone; they
  // are emptied here, as the match controller lets go of them.
  random_spawn* previous = rnd.get();
  rnd = this;
  for (rb::Transform* child : transform().children()) {
    auto& list = child->position().z > 0 ? p2_spawn_position : p1_spawn_position;
    list.emplace_back(child);
  }
  if (previous && previous != this) {
    previous->p1_spawn_position.clear();
    previous->p2_spawn_position.clear();
  }
  Complete::MatchState* gm = Complete::MatchState::manager.get();
  if (!gm) return;
  gm->p1_spawn_position.clear();
  gm->p2_spawn_position.clear();
  gm->p1_spawn_position = p1_spawn_position;
  gm->p2_spawn_position = p2_spawn_position;
}

void random_spawn::on_first_frame() {
  Complete::MatchState* gm = Complete::MatchState::manager.get();
  if (gm && !gm->startt) reset();
}

void random_spawn::reset() {
  Complete::MatchState* gm = Complete::MatchState::manager.get();
  if (!gm) return;
  // A side without points leaves only its own tanks where they are; every
  // other tank still comes back.
  if (p1_spawn_position.empty() || p2_spawn_position.empty()) {
    const char* side = p2_spawn_position.empty() ? (p1_spawn_position.empty() ? "either side" : "player 2")
                                                 : "player 1";
    rb::log::error("random_spawn \"", game_object().name(), "\": no spawn point for ", side,
                   "; those tanks stay where they are");
  }
  gm->reset_tanks(p1_spawn_position, p2_spawn_position);
}
