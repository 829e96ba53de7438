/*
 * Counts heart_second down by frame time and, once it is used up, spawns a pickup and restarts the
 * count from the interval saved at creation.
 */
#include "waves/heart_manager.h"

#include "common/MatchState.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "powerups/bonus_spawn.h"
#include "tank/TankShooting.h"
#include "waves/heart_model.h"

// heart_second doubles as the running countdown, so the configured interval is saved here before
// on_frame starts to use it up.
void heart_manager::on_created() { second_first = heart_second; }

void heart_manager::on_first_frame() { source = &game_object().add_component<rb::AudioSource>(); }

void heart_manager::on_frame() {
  if (heart_second > 0) {
    heart_second -= rb::Time::delta_time();
    return;
  }
  // The count restarts even when spawn_heart returns without placing anything, so the next try
  // comes a full interval later.
  spawn_heart();
  heart_second = second_first;
}

void heart_manager::spawn_heart() {
  if (!heart.valid()) return;
  if (Complete::MatchState::single_player()) {
    const auto& player = Complete::MatchState::p1;
    if (!player) return;
    heart_model::place_near_player(heart.instantiate(), player->transform().position());
  } else {
    // An arena without bonus points gets no hearts rather than one at the
    // centre, which may be inside a wall.
    const bonus_spawn* points = bonus_spawn::spawn.get();
    if (!points || points->positions.empty()) return;
    const int k = rb::Random::range_int(0, static_cast<int>(points->positions.size()));
    if (!points->positions[k]) return;
    heart_model::place_at(heart.instantiate(), points->positions[k]->position());
  }
  // Reached only once a heart is placed; the early returns above skip the sound too.
  if (source && spawn_sound) source->play_one_shot(spawn_sound);
}
