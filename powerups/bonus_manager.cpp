/*
 * Counts down to the next bonus, then draws its kind, makes the pickup and puts a model inside it.
 * bonus_spawn calls start every frame, and start calls random_bonus when the time is up. The
 * pickup chooses its own place later, in its first frame, and that is what fills the spawned_count
 * read here.
 */
#include "powerups/bonus_manager.h"

#include "common/MatchState.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "common/GameNames.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "powerups/bonus.h"
#include "powerups/computer_lure.h"
#include "powerups/bonus_spawn.h"

using bullet_types = Complete::TankShooting::bullet_types;

rb::Ref<bonus_manager> bonus_manager::mngr;

void bonus_manager::on_created() {
  mngr = this;
  manager = get_component<Complete::MatchState>();
}

void bonus_manager::on_first_frame() {
  audio = &game_object().add_component<rb::AudioSource>();
  audio->set_play_on_awake(false);
  random_time = max_time;
  parent = &rb::GameObject::create("Bonus Parent").transform();
}

void bonus_manager::start() {
  bonus_spawn* points = bonus_spawn::spawn.get();
  const size_t used = points ? points->spawned_count.size() : 0;
  const size_t total = points ? points->positions.size() : 0;
  // With no spawn object or no points both counts are 0, so nothing is made. The timer holds its
  // value while this returns early.
  if (used >= total || (manager && manager->ending)) return;
  if (random_time > 0) {
    // The tick that brings the timer to zero or below still only counts. With max_time 10 and dt 4
    // it goes 6, 2, -2, and the fourth call makes the bonus.
    random_time -= rb::Time::delta_time();
    return;
  }
  random_bonus();
  random_time = max_time;
}

bullet_types bonus_manager::draw_kind() {
  // Every kind but Normal, equally likely; drunk shells only in the duel.
  const bool duel = rb::SceneManager::active_scene_name() == scene_names::kTwoPlayer;
  for (;;) {
    const auto kind = static_cast<bullet_types>(rb::Random::range_int(1, 7));
    if (kind == bullet_types::Drunk && !duel) {
      drunk = true;
      continue;
    }
    drunk = false;
    return kind;
  }
}

void bonus_manager::random_bonus() {
  const bullet_types kind = draw_kind();
  if (!bns_prefab.valid()) return;
  rb::GameObject& made = bns_prefab.instantiate();
  if (parent) made.transform().set_parent(parent.get(), false);
  bonus* pickup = made.get_component<bonus>();
  if (pickup) pickup->type = kind;
  if (audio && spawn_effect) audio->play_one_shot(spawn_effect);
  if (manager && manager->AI && manager->hard) {
    // The goal is the transform, not a position, because the pickup moves to its spawn point only
    // after this call.
    if (kind == bullet_types::Laser || kind == bullet_types::Guided) lure_computer(&made.transform(), kLureStop);
    else lure_computer_to_player();
  }

  // Always drawn, so a match draws the same numbers whichever kind came up.
  const int coin = rb::Random::range_int(0, 2);
  const rb::Template* model = nullptr;
  switch (kind) {
    case bullet_types::Shrapnel: model = &prefab.Shrapnel; break;
    case bullet_types::Laser: model = &prefab.Laser; break;
    case bullet_types::Ice: model = &prefab.Ice; break;
    case bullet_types::Drunk: model = &prefab.Drunk; break;
    case bullet_types::Guided:
    case bullet_types::Big:
      // In the duel half of the Guided and Big draws turn into speed bonuses: 2/6 x 1/2 gives
      // speed 1/6 of all pickups, and leaves Guided and Big 1/12 each. The type stays as drawn,
      // but the pickup checks speed_bonus first.
      if (rb::SceneManager::active_scene_name() == scene_names::kTwoPlayer && coin == 1) {
        if (pickup) pickup->speed_bonus = true;
        model = &prefab.speed;
      } else {
        model = kind == bullet_types::Guided ? &prefab.Guided : &prefab.Big;
      }
      break;
    case bullet_types::Normal: break;
  }
  if (model && model->valid()) model->instantiate().transform().set_parent(&made.transform(), false);
}
