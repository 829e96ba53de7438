/*
 * Runs one block's life: the first frame takes the tank's controls away and starts the timed
 * sequences, and restore gives them back, either from the thaw or from on_frame when the tank dies
 * in the ice. freeze records which components it found and whether fire and smoke were showing,
 * and restore works from that record. m_tank must be set before the block's first frame, because
 * freeze reads it there.
 */
#include "powerups/ice_mass.h"

#include <cmath>
#include <string>

#include "common/MatchState.h"
#include "common/TankBrain.h"
#include "common/Tuning.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/EventLog.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/TextMesh.h"
#include "tank/TankHealth.h"
#include "tank/TankMovement.h"
#include "tank/TankShooting.h"

namespace {
void show(const rb::Ref<rb::GameObject>& o, bool on) {
  if (o) o->set_active(on);
}
}  // namespace

// Reads the gun that freeze found, so the number is 0 for a tank without one.
int ice_mass::player_number() const { return shoting ? shoting->m_PlayerNumber : 0; }

void ice_mass::on_first_frame() {
  rb::destroy(game_object(), life_time + tuning::kIceBlockLate);
  if (timer_text) ice_timer_sounds = timer_text->get_component<rb::AudioSource>();
  // Plays the countdown sound about 0, 1 and 2 seconds in, then the breaking crack at 3.
  start_sequence(tick(1, 3));
  timer = life_time;
  start_sequence(first_crack());
  source = &game_object().add_component<rb::AudioSource>();
  source->set_play_on_awake(false);
  source->set_spatial(true);
  freeze();
  start_sequence(thaw());
}

void ice_mass::freeze() {
  if (!m_tank) return;
  rb::GameObject& tank = *m_tank;
  shoting = tank.get_component<Complete::TankShooting>();
  move = tank.get_component<Complete::TankMovement>();
  health = tank.get_component<Complete::TankHealth>();
  if (move) {
    move->set_enabled(false);
    if (health) {
      // Read before hiding, since the thaw shows again only what was showing when the ice closed.
      fire_open = health->fire && health->fire->active_self();
      show(health->fire, false);
      smoke_open = health->smoke && health->smoke->active_self();
      show(health->smoke, false);
      show(health->arrow_canvas, false);
    }
  }
  if (health) health->ice = true;
  rb = tank.get_component<rb::Rigidbody>();
  if (rb) rb->set_constraints(rb::RigidbodyConstraints::None);
  nav = tank.get_component<rb::NavMeshAgent>();
  if (nav) {
    nav->set_enabled(false);
    state = tank.get_component<TankBrain>();
    if (state) state->set_enabled(false);
    if (rb) rb->set_is_kinematic(true);
  }
  if (shoting) shoting->set_enabled(false);
  rb::EventLog::emit("frozen", {{"player", player_number()}});
}

void ice_mass::restore(bool alive) {
  // The thaw and a death in the ice can both lead here. The first one wins, so a late thaw cannot
  // switch a dead tank's gun back on.
  if (restored_) return;
  restored_ = true;
  // During a round's end the match has taken control away: driving, firing
  // and a computer tank's agent are left off, and the next round start
  // hands them back.
  const auto& gm = Complete::MatchState::manager;
  const bool ending = gm && gm->ending;
  if (health) health->ice = false;
  if (rb) rb->set_constraints(kDriveConstraints);
  // The magazine goes back to Magazine_first even for a dead tank or during a round's end.
  if (shoting) shoting->Magazine = shoting->Magazine_first;
  if (alive && !ending) {
    if (shoting) shoting->set_enabled(true);
    if (move) {
      if (health) show(health->arrow_canvas, true);
      move->set_enabled(true);
      if (health) {
        if (smoke_open) show(health->smoke, true);
        if (fire_open) show(health->fire, true);
      }
    }
  }
  // Nothing else switches a brain back on, so it always comes back.
  if (state) state->set_enabled(true);
  // This does not ask for alive: a computer tank killed in the ice gets its agent and its movable
  // body back for its next life.
  if (nav && !ending) {
    nav->set_enabled(true);
    if (rb) rb->set_is_kinematic(false);
  }
  if (alive) rb::EventLog::emit("thawed", {{"player", player_number()}});
}

void ice_mass::on_frame() {
  if (timer > 0) {
    timer -= rb::Time::delta_time();
    // Counts in started seconds: 2.4 left shows 3 and 0.4 shows 1. The last step may fall below
    // zero; it is held at 0 and still shows 1.
    if (timer_text) timer_text->text = std::to_string(static_cast<int>(std::floor(std::max(timer, 0.0f))) + 1);
  }
  if (health && health->m_CurrentHealth <= 0) {
    // Died inside the ice: no thaw will come, so give back now what the
    // freeze took, or the tank's next life would start tilted and flagged.
    restore(false);
    rb::destroy(game_object());
  }
}

rb::Task ice_mass::tick(float t, int times) {
  for (int i = 0; i < times; ++i) {
    if (ice_timer_sounds) ice_timer_sounds->play();
    co_await rb::wait_seconds(t);
  }
  // The crack as it breaks outlives the block.
  if (!ice_touch) co_return;
  rb::GameObject& crack = rb::GameObject::create("IceCrack");
  crack.transform().set_position(transform().position());
  auto& s = crack.add_component<rb::AudioSource>();
  s.set_play_on_awake(false);
  s.set_spatial(true);
  s.play_one_shot(ice_touch);
  rb::destroy(crack, ice_touch->length());
}

rb::Task ice_mass::first_crack() {
  co_await rb::wait_seconds(wait_time);
  if (source && ice_touch) source->play_one_shot(ice_touch);
}

rb::Task ice_mass::thaw() {
  co_await rb::wait_seconds(life_time - tuning::kIceThawEarly);
  restore(true);
}
