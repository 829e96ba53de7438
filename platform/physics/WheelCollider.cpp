/*
 * Finds what each wheel stands on and turns the speed over it into rpm. The entry is sense(),
 * which takes the wheel's centre and down direction, lets find_ground() settle grounded_ and hit_,
 * and then eases rpm_ towards its target. GroundRay filters the ray first per object and then per
 * collider, because one body can carry several colliders. Enabling must clear the remembered point
 * and cast, since both describe where the wheel was before.
 */
#include "platform/physics/WheelCollider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Convert.h"
#include "platform/physics/World.h"

namespace rb {

namespace {

using physics::ColliderSlot;
using physics::World;

// The ground under a wheel: anything solid except the wheel's own body.
struct GroundRay : btCollisionWorld::ClosestRayResultCallback {
  GroundRay(const btVector3& a, const btVector3& b, const Rigidbody* own) : ClosestRayResultCallback(a, b), own(own) {}
  // The wheel's own body and triggers would be dropped below anyway; leaving
  // them out here spares their shape tests.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* owner = static_cast<const physics::Owner*>(o->getUserPointer());
    if (!owner) return true;
    if (owner->collider && owner->collider->collider->is_trigger()) return false;
    const physics::BodySlot* b = World::body_of(o);
    return !(own && b && b->body == own);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    const ColliderSlot* s = World::collider_of(r.m_collisionObject, child);
    // Returning the closest fraction unchanged discards this hit without shortening the ray, so
    // ground behind it can still be found.
    if (!s || s->collider->is_trigger()) return m_closestHitFraction;
    if (own && s->body && s->body->body == own) return m_closestHitFraction;
    slot = s;
    return ClosestRayResultCallback::addSingleResult(r, normal_in_world);
  }
  const Rigidbody* own;
  const ColliderSlot* slot = nullptr;
};

}  // namespace

WheelCollider::~WheelCollider() {
  // existing() instead of get(), so that destroying a wheel never creates a world.
  if (auto* w = World::existing()) w->remove_wheel(*this);
}

void WheelCollider::on_enabled() {
  World::get().add_wheel(*this);
  has_last_ = false;
  // on_disabled() cleared grounded_, so reusing an old cast with equal inputs would leave the
  // wheel off the ground. Dropping the cast forces a new ray.
  has_cast_ = false;
}

void WheelCollider::on_disabled() {
  if (auto* w = World::existing()) w->remove_wheel(*this);
  grounded_ = false;
}

void WheelCollider::set_radius(float r) {
  if (!std::isfinite(r) || r <= 0) {
    log::warn("physics: wheel radius ", r, " on '", game_object().name(), "' is not positive; using 0.01");
    r = 0.01f;
  }
  radius_ = r;
}

void WheelCollider::set_suspension_distance(float d) { suspension_ = std::isfinite(d) && d > 0 ? d : 0.0f; }

Rigidbody* WheelCollider::attached_rigidbody() const { return game_object().get_component_in_parent<Rigidbody>(); }

bool WheelCollider::get_ground_hit(WheelHit& hit) const {
  if (!grounded_) return false;
  hit = hit_;
  return true;
}

void WheelCollider::find_ground(Vec3 origin, Vec3 down, Rigidbody* body) {
  World& world = World::get();
  const float reach = radius_ + suspension_;
  if (has_cast_ && world.solid_changes() == cast_changes_ && origin == cast_origin_ && down == cast_down_ &&
      reach == cast_reach_ && body == cast_body_)
    return;
  const btVector3 from = physics::to_bt(origin), to = physics::to_bt(origin + down * reach);
  GroundRay ray(from, to, body);
  world.bt().rayTest(from, to, ray);
  grounded_ = ray.hasHit() && ray.slot;
  if (grounded_) {
    hit_.point = physics::to_glm(ray.m_hitPointWorld);
    hit_.normal = glm::normalize(physics::to_glm(ray.m_hitNormalWorld));
    hit_.collider = ray.slot->collider;
  }
  has_cast_ = true;
  cast_changes_ = world.solid_changes();
  cast_origin_ = origin;
  cast_down_ = down;
  cast_reach_ = reach;
  cast_body_ = body;
}

void WheelCollider::sense(float dt) {
  if (dt <= 0) return;
  const Transform& t = transform();
  const Vec3 origin = t.transform_point(centre_);
  const Vec3 down = -t.up();
  Rigidbody* body = attached_rigidbody();

  find_ground(origin, down, body);

  // Speed of the wheel's centre over the ground: the body's, with its turn.
  Vec3 v(0);
  if (body) {
    v = body->velocity() + glm::cross(body->angular_velocity(), origin - body->position());
  } else if (has_last_) {
    // Without a body the speed is the distance covered since the last call; the dt check at the
    // top keeps this division valid.
    v = (origin - last_point_) / dt;
  }
  last_point_ = origin;
  has_last_ = true;

  // Free-rolling: on the ground the wheel is dragged towards the ground
  // speed; in the air it slowly runs down.
  const float forward = glm::dot(v, t.forward());
  // Metres per second to turns per minute: 5 m/s on a radius of 0.5 is 10 rad/s, about 95.5 rpm.
  // The radius is never zero, as set_radius() replaces such values.
  const float target = grounded_ ? forward / radius_ * 60.0f / (2.0f * kPi) : 0.0f;
  const float lag = grounded_ ? lag_ : lag_ * 4.0f;
  // The exponential keeps the easing independent of step length. With lag 0.15 and dt 0.02 it
  // closes about 12% of the gap, in the air (lag 0.6) about 3%; a lag of 0 jumps straight to the
  // target.
  const float k = lag > 0 ? 1.0f - std::exp(-dt / lag) : 1.0f;
  rpm_ += (target - rpm_) * k;
}

}  // namespace rb
