/*
 * Runs one pickup from placement to removal. The first frame moves it to a spawn point, books its
 * destruction after destroy_time and starts the farewell sequence. A tank entering the trigger is
 * then given either speed or a weapon, its icon on the bonus display changes, and a second removal
 * is started. Two flags carry state between these steps: placed_ gates can_be_taken, and taken_
 * decides whether an expiry is logged.
 */
#include "powerups/bonus.h"

#include "common/MatchState.h"
#include "common/Tuning.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/EventLog.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "powerups/bonus_canvas.h"
#include "powerups/bonus_spawn.h"
#include "powerups/computer_lure.h"
#include "tank/TankMovement.h"
#include "tank/TankShooting.h"

const char* bonus::kind_name() const {
  return speed_bonus ? "Speed" : Complete::weapon_row(type).name;
}

bool bonus::can_be_taken() const {
  const auto* box = get_component<rb::BoxCollider>();
  // A weapon pickup fails this test once taken, since take_weapon switches the box off; taking a
  // speed pickup leaves its box enabled.
  return placed_ && !game_object().destroy_requested() && box && box->enabled();
}

void bonus::on_first_frame() {
  if (rb::GameObject* gm = rb::GameObject::find("GameManager")) manager = gm->get_component<Complete::MatchState>();
  audio = &game_object().add_component<rb::AudioSource>();
  audio->set_play_on_awake(false);
  place();
  rb::destroy(game_object(), destroy_time);
  start_sequence(vanish());
  if (shell) shell->play();
}

void bonus::place() {
  bonus_spawn* points = bonus_spawn::spawn.get();
  const int index = points ? points->choose_point() : -1;
  // With no spawner the index is -1: the pickup stays where it was created, yet still counts as
  // placed and logs point -1.
  if (index >= 0 && points->positions[index]) {
    const rb::Transform& at = *points->positions[index];
    transform().set_position_and_rotation(at.position(), at.rotation());
  }
  placed_ = true;
  rb::EventLog::emit("bonus_spawned", {{"type", kind_name()}, {"speed", speed_bonus}, {"point", index}});
}

void bonus::on_frame() { transform().rotate(rb::Vec3(0, tuning::kBonusSpin, 0)); }

rb::Task bonus::vanish() {
  // Waits out all but the last kBonusFarewell seconds: with a lifetime of 10 and a farewell of 2,
  // the clip and animation would start at 8.
  co_await rb::wait_seconds(destroy_time - tuning::kBonusFarewell);
  if (audio && destroy_clip) audio->play_one_shot(destroy_clip);
  if (auto* anim = get_component<rb::Animator>()) anim->play("destroy_bonus");
  // Taken just before its time, it goes anyway; only an untaken one expired.
  if (!taken_) rb::EventLog::emit("bonus_expired", {{"type", kind_name()}});
}

rb::Task bonus::remove() {
  co_await rb::wait_seconds(tuning::kBonusTakenLinger);
  rb::destroy(game_object());
}

void bonus::on_trigger_entered(rb::Collider& other) {
  rb::GameObject& tank = other.game_object();
  if (tank.layer() != rb::Layers::kPlayers) return;
  if (speed_bonus) {
    take_speed(tank);
  } else {
    // take_weapon dereferences this component unchecked, so a tank without it has to be turned
    // away here, before the model is destroyed.
    auto* shooting = tank.get_component<Complete::TankShooting>();
    if (!shooting) {
      rb::log::debug("Yok");
      return;
    }
    take_weapon(tank);
  }
  // The kind's model goes at once.
  rb::destroy_children(transform());
  // The object outlives its model for a moment because the pickup sound plays from an AudioSource
  // on it.
  start_sequence(remove());
}

void bonus::take_speed(rb::GameObject& tank) {
  auto* move = tank.get_component<Complete::TankMovement>();
  if (!move) return;
  if (audio && speed_pickup) audio->play_one_shot(speed_pickup);
  move->speed_up();
  if (bonus_canvas::bc) bonus_canvas::bc->speed_bonus(move->m_PlayerNumber);
  // Its base and trigger stay: a second tank may still take it.
  taken_ = true;
  rb::EventLog::emit("bonus_taken", {{"player", move->m_PlayerNumber}, {"type", kind_name()}, {"speed", true}});
}

void bonus::take_weapon(rb::GameObject& tank) {
  auto& shooting = *tank.get_component<Complete::TankShooting>();
  shooting.bullet_type = type;
  shooting.chance_muzzle(type);
  if (audio && pickup) audio->play_one_shot(pickup);
  if (bonus_canvas::bc) bonus_canvas::bc->get_bonus(type, shooting.m_PlayerNumber);
  if (auto* r = get_component<rb::MeshRenderer>()) r->set_enabled(false);
  if (auto* box = get_component<rb::BoxCollider>()) box->set_enabled(false);
  // Nothing left to fetch: the computer goes back to the player.
  if (manager && manager->AI && manager->hard) lure_computer_to_player();
  taken_ = true;
  rb::EventLog::emit("bonus_taken",
                     {{"player", shooting.m_PlayerNumber}, {"type", kind_name()}, {"speed", false}});
}
