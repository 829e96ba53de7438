/*
 * Keeps a rigid body's settings and motion and passes them on to the physics world. Enabling adds
 * the body to the world, disabling or destroying removes it, and a changed setting is stored here
 * before body_changed announces it. Velocities live in the Bullet body while there is one and in
 * the fields otherwise, so their accessors pick the source through rigid_of. Continuous forces and
 * placement moves are only recorded here, for the next step to use.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Convert.h"
#include "platform/physics/World.h"

namespace rb {

namespace {

// Null without a slot, and also for a slot that holds no Bullet body.
btRigidBody* rigid_of(physics::BodySlot* s) { return s ? s->rigid.get() : nullptr; }

bool finite_or_log(Vec3 v, const char* what, const Rigidbody& b) {
  if (is_finite(v)) return true;
  log::warn("physics: non-finite ", what, " on '", b.game_object().name(), "' ignored");
  return false;
}

// Frozen axes take no velocity at all.
Vec3 lock_linear(Vec3 v, uint32_t c) {
  if (c & RigidbodyConstraints::FreezePositionX) v.x = 0;
  if (c & RigidbodyConstraints::FreezePositionY) v.y = 0;
  if (c & RigidbodyConstraints::FreezePositionZ) v.z = 0;
  return v;
}

Vec3 lock_angular(Vec3 w, uint32_t c) {
  if (c & RigidbodyConstraints::FreezeRotationX) w.x = 0;
  if (c & RigidbodyConstraints::FreezeRotationY) w.y = 0;
  if (c & RigidbodyConstraints::FreezeRotationZ) w.z = 0;
  return w;
}

}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  if (slot_)
    if (auto* w = physics::World::existing()) w->remove_body(*this);
}

void Rigidbody::on_enabled() { physics::World::get().add_body(*this); }

void Rigidbody::on_disabled() {
  if (auto* w = physics::World::existing()) w->remove_body(*this);
}

static void changed(Rigidbody& b) {
  if (auto* w = physics::World::existing()) w->body_changed(b);
}

void Rigidbody::set_mass(float m) {
  // The mass must stay above zero because impulses divide by it.
  if (!std::isfinite(m) || m <= 0) {
    log::warn("physics: mass ", m, " on '", game_object().name(), "' is not positive; keeping ", mass_);
    return;
  }
  mass_ = m;
  changed(*this);
}

void Rigidbody::set_drag(float d) {
  // A bad drag is not refused as a bad mass is: negative and non-finite values become 0.
  drag_ = std::isfinite(d) ? std::max(d, 0.0f) : 0.0f;
  changed(*this);
}

void Rigidbody::set_angular_drag(float d) {
  angular_drag_ = std::isfinite(d) ? std::max(d, 0.0f) : 0.0f;
  changed(*this);
}

void Rigidbody::set_use_gravity(bool on) {
  if (use_gravity_ == on) return;
  use_gravity_ = on;
  changed(*this);
}

void Rigidbody::set_is_kinematic(bool on) {
  if (kinematic_ == on) return;
  kinematic_ = on;
  changed(*this);
}

void Rigidbody::set_constraints(uint32_t flags) {
  constraints_ = flags & RigidbodyConstraints::FreezeAll;
  // The velocity setters lock only what passes through them, so motion the body already has on a
  // newly frozen axis is removed here.
  if (btRigidBody* r = rigid_of(slot_)) {
    r->setLinearVelocity(physics::to_bt(lock_linear(physics::to_glm(r->getLinearVelocity()), constraints_)));
    r->setAngularVelocity(physics::to_bt(lock_angular(physics::to_glm(r->getAngularVelocity()), constraints_)));
  }
  changed(*this);
}

Vec3 Rigidbody::velocity() const {
  if (const btRigidBody* r = rigid_of(slot_)) return physics::to_glm(r->getLinearVelocity()) + move_velocity_;
  return velocity_;
}

void Rigidbody::set_velocity(Vec3 v) {
  if (!finite_or_log(v, "velocity", *this)) return;
  v = lock_linear(v, constraints_);
  if (btRigidBody* r = rigid_of(slot_)) r->setLinearVelocity(physics::to_bt(v));
  else velocity_ = v;
}

Vec3 Rigidbody::angular_velocity() const {
  if (const btRigidBody* r = rigid_of(slot_)) return physics::to_glm(r->getAngularVelocity());
  return angular_velocity_;
}

void Rigidbody::set_angular_velocity(Vec3 w) {
  if (!finite_or_log(w, "angular velocity", *this)) return;
  w = lock_angular(w, constraints_);
  if (btRigidBody* r = rigid_of(slot_)) r->setAngularVelocity(physics::to_bt(w));
  else angular_velocity_ = w;
}

void Rigidbody::add_force(Vec3 f, ForceMode mode) {
  // The finite check runs first, so bad input is logged for kinematic bodies too.
  if (!finite_or_log(f, "force", *this) || kinematic_) return;
  switch (mode) {
    case ForceMode::Force: force_ += f; break;
    // Stored as a force, so the mass goes in beforehand: 3 on a mass of 2 accumulates 6.
    case ForceMode::Acceleration: force_ += f * mass_; break;
    // In the world velocity() includes move_velocity_, which must come off again or the driving
    // speed would be added to Bullet's own velocity. With 2 in Bullet, a move of 5 and an impulse
    // of 4 on mass 2, this sets 7 - 5 + 2 = 4.
    case ForceMode::Impulse: set_velocity(velocity() - move_velocity_ + f / mass_); break;
    case ForceMode::VelocityChange: set_velocity(velocity() - move_velocity_ + f); break;
  }
}

void Rigidbody::add_torque(Vec3 t, ForceMode mode) {
  if (!finite_or_log(t, "torque", *this) || kinematic_) return;
  switch (mode) {
    case ForceMode::Force: torque_ += t; break;
    case ForceMode::Acceleration: torque_ += t * mass_; break;
    case ForceMode::Impulse:
      if (btRigidBody* r = rigid_of(slot_)) {
        r->applyTorqueImpulse(physics::to_bt(t));
        // Goes back through the setter to drop any spin the impulse gave to frozen axes.
        set_angular_velocity(physics::to_glm(r->getAngularVelocity()));
      } else {
        angular_velocity_ = lock_angular(angular_velocity_ + t / mass_, constraints_);
      }
      break;
    case ForceMode::VelocityChange: set_angular_velocity(angular_velocity() + t); break;
  }
}

void Rigidbody::add_explosion_force(float force, Vec3 centre, float radius, float upwards, ForceMode mode) {
  if (!std::isfinite(force) || !std::isfinite(radius) || !std::isfinite(upwards) ||
      !finite_or_log(centre, "explosion centre", *this))
    return;
  const Vec3 pos = position();
  const float distance = glm::length(pos - centre);
  // A radius of zero or less leaves full strength at any distance.
  float scale = 1;
  if (radius > 0) {
    if (distance >= radius) return;
    scale = 1 - distance / radius;
  }
  // Lifting: the push seems to come from below the real centre.
  Vec3 from = centre - kVecUp * upwards;
  // Only the direction uses the lowered centre; the falloff keeps the real distance. A body 3 to
  // the side with upwards 4 is pushed along (3, 4) / 5, yet scaled for distance 3: by 0.5 at
  // radius 6.
  Vec3 dir = pos - from;
  const float len = glm::length(dir);
  dir = len > 1e-6f ? dir / len : kVecUp;
  add_force(dir * (force * scale), mode);
}

void Rigidbody::move_position(Vec3 target) {
  if (!finite_or_log(target, "move target", *this)) return;
  // A later call before the step replaces this target.
  move_position_ = target;
  has_move_position_ = true;
}

void Rigidbody::move_rotation(const Quat& target) {
  // A quaternion of almost no length cannot be normalized into a rotation.
  if (!is_finite(target) || glm::length(target) < 1e-6f) {
    log::warn("physics: invalid rotation move on '", game_object().name(), "' ignored");
    return;
  }
  move_rotation_ = glm::normalize(target);
  has_move_rotation_ = true;
}

// Each step writes the placement back, and a transform written since then
// is where the body goes next: the transform is always the answer.
Vec3 Rigidbody::position() const { return transform().position(); }

Quat Rigidbody::rotation() const { return transform().rotation(); }

}  // namespace rb
