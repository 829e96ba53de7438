/*
 * Keeps collider settings valid and passes their changes on to the physics world. A collider
 * enters the world when it is enabled, after sanitise() has repaired values set earlier, and
 * leaves when it is disabled or destroyed. Setters store the new value first and then tell the
 * world, if one exists; slot_ links the collider to it and is null while the collider is outside.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Convert.h"
#include "platform/physics/World.h"

namespace rb {

namespace {

constexpr float kMinSize = 0.01f;

// Sizes from scenes and templates: a zero, negative or non-finite one is a
// mistake there; the collider keeps working with the smallest sane size.
float checked_size(float v, const char* what, const Collider& c) {
  if (std::isfinite(v) && v > 0) return v;
  log::warn("physics: ", what, " ", v, " of a collider on '", c.game_object().name(), "' is not positive; using ",
            kMinSize);
  return kMinSize;
}

}  // namespace

// Uses existing() so that tearing down a collider does not create a world.
Collider::~Collider() {
  if (slot_)
    if (auto* w = physics::World::existing()) w->remove_collider(*this);
}

// sanitise() is virtual and must run first, so the world sees the sizes of the derived class
// already checked.
void Collider::on_enabled() {
  sanitise();
  physics::World::get().add_collider(*this);
}

void Collider::sanitise() {
  if (!is_finite(centre_)) {
    log::warn("physics: non-finite collider centre on '", game_object().name(), "'; using the origin");
    centre_ = Vec3(0);
  }
}

void Collider::on_disabled() {
  if (auto* w = physics::World::existing()) w->remove_collider(*this);
}

void Collider::shape_changed() {
  if (auto* w = physics::World::existing()) w->shape_changed(*this);
}

void Collider::set_is_trigger(bool on) {
  if (trigger_ == on) return;
  trigger_ = on;
  if (auto* w = physics::World::existing()) w->flags_changed(*this);
}

// 1.5 becomes 1, while NaN and infinity become 0 instead of being clamped.
void Collider::set_bounciness(float b) { bounciness_ = std::isfinite(b) ? std::clamp(b, 0.0f, 1.0f) : 0.0f; }

void Collider::set_friction(float f) { friction_ = std::isfinite(f) ? std::max(f, 0.0f) : 0.0f; }

// Unlike sanitise(), which resets a bad centre to the origin, this keeps the centre it had.
void Collider::set_centre(Vec3 c) {
  if (!is_finite(c)) {
    log::warn("physics: non-finite collider centre on '", game_object().name(), "' ignored");
    return;
  }
  centre_ = c;
  shape_changed();
}

Rigidbody* Collider::attached_rigidbody() const {
  // In the world the slot knows the body; none there means a static collider.
  if (slot_) return slot_->body ? slot_->body->body : nullptr;
  // Out of the world: the body it would move with.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* b = t->game_object().get_component<Rigidbody>()) return b;
  return nullptr;
}

WorldBox Collider::bounds() const {
  if (!slot_) return {};
  physics::World::get().sync(false);
  // sync() may change the world, so the slot is tested again before use.
  if (!slot_ || !slot_->shape) return {};
  const Transform& t = transform();
  btVector3 lo, hi;
  slot_->shape->getAabb(physics::to_bt(t.transform_point(centre_), t.rotation()), lo, hi);
  return WorldBox{physics::to_glm(lo), physics::to_glm(hi)};
}

// Stores the size unchecked: checked_size() needs the game object for its warning, so the check
// waits for on_enabled().
BoxCollider::BoxCollider(Vec3 size, Vec3 centre) : Collider(ColliderShape::Box) {
  size_ = size;
  init_centre(centre);
}

void BoxCollider::sanitise() {
  Collider::sanitise();
  for (int i = 0; i < 3; ++i) size_[i] = checked_size(size_[i], "box size", *this);
}

void BoxCollider::set_size(Vec3 s) {
  // Bad axes are replaced one by one: (2, 0, 3) becomes (2, 0.01, 3).
  for (int i = 0; i < 3; ++i) s[i] = checked_size(s[i], "box size", *this);
  size_ = s;
  shape_changed();
}

SphereCollider::SphereCollider(float radius, Vec3 centre) : Collider(ColliderShape::Sphere) {
  radius_ = radius;
  init_centre(centre);
}

void SphereCollider::sanitise() {
  Collider::sanitise();
  radius_ = checked_size(radius_, "sphere radius", *this);
}

void SphereCollider::set_radius(float r) {
  radius_ = checked_size(r, "sphere radius", *this);
  shape_changed();
}

CapsuleCollider::CapsuleCollider(float radius, float height, Direction dir, Vec3 centre)
    : Collider(ColliderShape::Capsule) {
  radius_ = radius;
  height_ = height;
  direction_ = dir;
  init_centre(centre);
}

void CapsuleCollider::sanitise() {
  Collider::sanitise();
  radius_ = checked_size(radius_, "capsule radius", *this);
  height_ = checked_size(height_, "capsule height", *this);
}

void CapsuleCollider::set_radius(float r) {
  radius_ = checked_size(r, "capsule radius", *this);
  shape_changed();
}

void CapsuleCollider::set_height(float h) {
  height_ = checked_size(h, "capsule height", *this);
  shape_changed();
}

void CapsuleCollider::set_direction(Direction d) {
  // A number cast to Direction from outside X to Z falls back to Y.
  direction_ = (d >= X && d <= Z) ? d : Y;
  shape_changed();
}

}  // namespace rb
