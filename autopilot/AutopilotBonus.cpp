// How the autopilot plays with power-ups and hearts, as a person would: it
// drives to a pickup that lies nearer to it than to the other tank (a heart
// only when hurt), and fires the special shot it holds only when that shot
// can work.
#include <cmath>

#include "autopilot/Autopilot.h"
#include "platform/core/GameObject.h"
#include "powerups/bonus.h"
#include "powerups/bonus_manager.h"
#include "tank/TankHealth.h"
#include "tank/TankMovement.h"
#include "tank/TankShooting.h"
#include "waves/heart_model.h"

namespace {

using bullet_types = Complete::TankShooting::bullet_types;

// A heart counts as this much nearer than a power-up at the same distance.
constexpr float kHeartPull = 0.5f;

float flat_distance(rb::Vec3 a, rb::Vec3 b) {
  a.y = b.y = 0;
  return glm::length(a - b);
}

// Degrees between where the tank faces and the way to `to`.
float off_aim(const rb::GameObject& me, rb::Vec3 to) {
  rb::Vec3 d = to - me.transform().position();
  d.y = 0;
  if (glm::length(d) < 1e-4f) return 0;
  return std::fabs(rb::delta_angle(Autopilot::heading_of(me.transform().forward()), Autopilot::heading_of(d)));
}

}  // namespace

bool Autopilot::frozen(const rb::GameObject& tank) {
  const auto* health = tank.get_component<Complete::TankHealth>();
  return health && health->ice;
}

bool Autopilot::fire_line(const rb::GameObject& me, const rb::GameObject& foe) const {
  const auto* gun = me.get_component<Complete::TankShooting>();
  const bullet_types weapon = gun ? gun->bullet_type : bullet_types::Normal;
  const rb::Vec3 target = foe.transform().position();
  const float dist = flat_distance(me.transform().position(), target);
  const Complete::WeaponRow& row = Complete::weapon_row(weapon);
  // A straight beam: no bank shots.
  if (row.gun == Complete::WeaponGun::Beam) return shot_would_hit(me, foe, 0, laser_reach);
  // The missile homes, so it needs only a way out towards the target.
  if (row.gun == Complete::WeaponGun::Launcher)
    return dist <= missile_reach && off_aim(me, target) < 60 && can_see(me, foe);
  // Close by, the burst does the aiming.
  if (row.bursts)
    return shot_would_hit(me, foe) || (dist <= shrapnel_reach && off_aim(me, target) < 45 && can_see(me, foe));
  return shot_would_hit(me, foe);
}

rb::GameObject* Autopilot::wanted_bonus(const rb::GameObject& me, const rb::GameObject* foe) const {
  const bonus_manager* spawner = bonus_manager::mngr.get();
  const auto* gun = me.get_component<Complete::TankShooting>();
  const auto* drive = me.get_component<Complete::TankMovement>();
  // It keeps a special shot it holds rather than swap it, and a boost does
  // not add up.
  const bool holds_special = gun && gun->bullet_type != bullet_types::Normal;
  const bool boosted = drive && drive->speed_upper;
  const rb::Vec3 here = me.transform().position();
  rb::GameObject* best = nullptr;
  float best_d = 1e30f;
  const rb::Transform::ChildList no_pickups;
  const auto& pickups = spawner && spawner->parent ? spawner->parent->children() : no_pickups;
  for (rb::Transform* child : pickups) {
    const auto* pickup = child->game_object().get_component<bonus>();
    if (!pickup || !pickup->can_be_taken()) continue;
    if (pickup->speed_bonus ? boosted : holds_special) continue;
    const rb::Vec3 at = child->position();
    const float d = flat_distance(here, at);
    // Only a race it would win.
    if (foe && flat_distance(foe->transform().position(), at) <= d) continue;
    if (d < best_d) best_d = d, best = &child->game_object();
  }
  // Hurt, a heart that would heal it beats a power-up.
  const auto* health = me.get_component<Complete::TankHealth>();
  if (health && health->m_CurrentHealth < health->m_StartingHealth) {
    for (heart_model* heart : rb::GameObject::find_objects_of_type<heart_model>()) {
      if (heart->game_object().destroy_requested()) continue;
      const rb::Vec3 at = heart->transform().position();
      const float d = flat_distance(here, at) * kHeartPull;
      if (foe && flat_distance(foe->transform().position(), at) <= flat_distance(here, at)) continue;
      if (d < best_d) best_d = d, best = &heart->game_object();
    }
  }
  return best;
}

bool Autopilot::chase_bonus(const rb::GameObject& me, const rb::GameObject* foe, rb::Vec3 pos, float heading,
                            float dt) {
  rb::GameObject* goal = use_pickups ? wanted_bonus(me, foe) : nullptr;
  if (!goal) {
    if (bonus_goal_) plan_clock_ = 0;  // back to the hunt at once
    bonus_goal_ = nullptr;
    return false;
  }
  const rb::Vec3 at = goal->transform().position();
  if (goal != bonus_goal_.get()) {
    bonus_goal_ = goal;
    plan_clock_ = 0;
  }
  plan_clock_ -= dt;
  if (plan_clock_ <= 0) {
    path_ = map_.find_path(pos, at);
    plan_clock_ = replan_interval;
  }
  const rb::Vec3 next = path_.size() >= 2 ? next_waypoint(pos) : at;
  steer(heading, heading_of(next - pos));
  return true;
}
