/*
 * Places a health pickup, limits its life and decides what a touching tank gets from it. Code that
 * spawns a heart instantiates it and hands it to one of the static placers, which also log the
 * spot. From its first frame the pickup runs towards a timed destruction, unless a trigger contact
 * ends it sooner. The contact handler filters out whatever may not heal, and take() relies on
 * those checks when it heals and logs.
 */
#include "common/Tuning.h"
#include "waves/heart_model.h"

#include <algorithm>

#include "common/GameNames.h"
#include "common/MatchState.h"
#include "platform/core/Digest.h"
#include "platform/core/EventLog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "tank/TankHealth.h"
#include "tank/TankShooting.h"

namespace {

bool in_single_player_scene() { return rb::SceneManager::active_scene_name() == scene_names::kOnePlayer; }

bool single_player_mode() { return Complete::MatchState::single_player(); }

}  // namespace

void heart_model::place_near_player(rb::GameObject& heart, const rb::Vec3& player) {
  rb::Transform& t = heart.transform();
  // The two draws are separate statements because C++ leaves the evaluation order of function
  // arguments open. With the player at (10, -20), draws of 0.5 and 0.25 give x = 5, z = -5.
  const float r1 = rb::Random::value();
  const float r2 = rb::Random::value();
  t.set_position(rb::Vec3(r1 * player.x, t.position().y, r2 * player.z));
  rb::EventLog::emit("heart_spawned", {{"x", t.position().x}, {"z", t.position().z}});
}

void heart_model::place_at(rb::GameObject& heart, const rb::Vec3& point) {
  heart.transform().set_position(point);
  rb::EventLog::emit("heart_spawned", {{"x", point.x}, {"z", point.z}});
}

void heart_model::fold_all(rb::Digest& d) {
  const auto all = rb::GameObject::find_objects_of_type<heart_model>();
  d.add(static_cast<uint64_t>(all.size()));
  for (const heart_model* h : all) d.add(h->transform().position());
}

void heart_model::on_first_frame() {
  if (shell) shell->play();
  rb::destroy(&game_object(), dead_time);
}

void heart_model::hide_model() {
  for (rb::MeshRenderer* r : game_object().get_components_in_children<rb::MeshRenderer>()) r->set_enabled(false);
}

void heart_model::on_trigger_entered(rb::Collider& other) {
  rb::GameObject& tank = other.game_object();
  auto* shooting = tank.get_component<Complete::TankShooting>();
  if (!shooting) return;  // a shell, a bonus: the heart stays
  // Tested before health, so a computer tank removes the heart even when undamaged.
  if (in_single_player_scene() && shooting->m_PlayerNumber != 1) {
    // Computer tanks only take hearts away from the player.
    hide_model();
    rb::destroy(&game_object());
    return;
  }
  auto* health = tank.get_component<Complete::TankHealth>();
  // The exact comparison works after a duel heal, since std::min hands back m_StartingHealth
  // itself at the cap.
  if (!health || health->m_CurrentHealth == health->m_StartingHealth) return;
  take(tank);
  rb::destroy(&game_object());
}

void heart_model::take(rb::GameObject& tank) {
  if (done) return;  // a second collider of the same tank in the same step
  done = true;
  auto& health = *tank.get_component<Complete::TankHealth>();
  hide_model();
  if (health.health_plus) {
    health.health_plus->set_active(true);
    if (auto* p = health.health_plus->get_component<rb::ParticleSystem>()) p->play();
  }
  health.health_delete();
  if (!in_single_player_scene()) {
    // With a heal of 3, a tank at 2 of 4 ends at 4, not 5.
    health.m_CurrentHealth = std::min(health.m_CurrentHealth + tuning::kDuelHeal, health.m_StartingHealth);
  } else if (health.m_CurrentHealth < health.m_StartingHealth) {
    // The scene name and the mode flag are separate conditions: in this scene with the flag off, a
    // heart adds one point instead of filling up.
    health.m_CurrentHealth = single_player_mode() ? health.m_StartingHealth : health.m_CurrentHealth + 1;
  }
  health.SetHealthUI();
  const auto* shooting = tank.get_component<Complete::TankShooting>();
  rb::EventLog::emit("heart_taken", {{"player", shooting ? shooting->m_PlayerNumber : 0},
                                     {"health", health.m_CurrentHealth}});
}
