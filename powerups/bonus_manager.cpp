/*
 * Spawns pickups on a countdown while spawn points are free. start() has to be called once per
 * frame, since it takes one frame's delta_time off random_time; at zero or below it calls
 * random_bonus and rewinds the timer to max_time. random_bonus draws a kind, instantiates the
 * shared prefab under one parent and attaches that kind's model; the bonus then places itself.
 */
#include "powerups/bonus_manager.h"

#include "common/MatchState.h"
#include "common/Tuning.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "common/GameNames.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "powerups/bonus.h"
#include "powerups/computer_lure.h"
#include "powerups/bonus_spawn.h"

using Complete::WeaponKind;
using Complete::weapon_row;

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
  // The countdown freezes while no point is free or the match is ending, and resumes from where it
  // stopped. Without a spawner both counts are 0, so nothing spawns.
  if (used >= total || (manager && manager->ending)) return;
  if (random_time > 0) {
    random_time -= rb::Time::delta_time();
    return;
  }
  random_bonus();
  random_time = max_time;
}

WeaponKind bonus_manager::draw_kind() {
  // Every kind after the plain gun, equally likely; a kind its row keeps
  // off the pickups is drawn again, and so are the duel-only ones (drunk
  // shells) outside the duel.
  const bool duel = rb::SceneManager::active_scene_name() == scene_names::kTwoPlayer;
  // Outside the duel this ends only if some row is allowed on pickups and is not duel-only; a
  // table without one would loop forever.
  for (;;) {
    const auto kind = static_cast<WeaponKind>(rb::Random::range_int(1, Complete::kWeaponKinds));
    if (!weapon_row(kind).bonus) continue;
    if (weapon_row(kind).duel_only && !duel) {
      drunk = true;
      continue;
    }
    drunk = false;
    return kind;
  }
}

void bonus_manager::random_bonus() {
  const WeaponKind kind = draw_kind();
  const Complete::WeaponRow& row = weapon_row(kind);
  if (!bns_prefab.valid()) return;
  rb::GameObject& made = bns_prefab.instantiate();
  if (parent) made.transform().set_parent(parent.get(), false);
  bonus* pickup = made.get_component<bonus>();
  if (pickup) pickup->type = kind;
  if (audio && spawn_effect) audio->play_one_shot(spawn_effect);
  if (manager && manager->AI && manager->hard) {
    if (row.lure == Complete::WeaponLure::Pickup) lure_computer(&made.transform(), tuning::kLureStop);
    else lure_computer_to_player();
  }

  // Always drawn, so a match draws the same numbers whichever kind came up.
  const int coin = rb::Random::range_int(0, 2);
  const rb::Template* model = &prefab.models[kind];
  if (row.may_be_speed && rb::SceneManager::active_scene_name() == scene_names::kTwoPlayer && coin == 1) {
    // The drawn type stays set, but bonus tests speed_bonus first, so the pickup gives speed; the
    // model is swapped to match.
    if (pickup) pickup->speed_bonus = true;
    model = &prefab.speed;
  }
  if (model && model->valid()) model->instantiate().transform().set_parent(&made.transform(), false);
}
