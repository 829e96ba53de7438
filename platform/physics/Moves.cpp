#include "platform/physics/Moves.h"

#include <algorithm>

#include "platform/physics/Convert.h"
#include "platform/physics/World.h"

namespace rb::physics {

namespace {

// Kept between a moved body and a wall, so the next step starts apart and
// the solver has no overlap to push out of (which would jitter).
constexpr float kSkin = 0.005f;

struct BlockingSweep : btCollisionWorld::ClosestConvexResultCallback {
  BlockingSweep(const BodySlot& b, const btVector3& from, const btVector3& to, const btVector3& dir)
      : ClosestConvexResultCallback(from, to), body(b), dir(dir) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == body.rigid.get() || !o->hasContactResponse()) return false;
    if (BodySlot* other = World::body_of(o); other && !other->body->is_kinematic()) return false;
    return World::may_pair(body.rigid.get(), o);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normal_in_world) override {
    const btVector3 n = normal_in_world ? r.m_hitNormalLocal
                                        : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Touching already and moving away or along: not in the way.
    if (n.dot(dir) > -1e-4f) return 1;
    return ClosestConvexResultCallback::addSingleResult(r, normal_in_world);
  }

  const BodySlot& body;
  btVector3 dir;
};

// Earliest blocking hit of any part of the body along `motion`.
bool sweep(btDiscreteDynamicsWorld& world, const BodySlot& b, const btTransform& t, Vec3 pos, Vec3 motion,
           float& fraction, Vec3& normal) {
  fraction = 1;
  bool hit = false;
  const btVector3 dir = to_bt(glm::normalize(motion));
  btTransform start = t;
  start.setOrigin(to_bt(pos));
  for (const ColliderSlot* p : b.parts) {
    if (!p->shape || !p->shape->isConvex()) continue;
    const btTransform from = start * p->local;
    btTransform to = from;
    to.setOrigin(from.getOrigin() + to_bt(motion));
    BlockingSweep cb(b, from.getOrigin(), to.getOrigin(), dir);
    world.convexSweepTest(static_cast<const btConvexShape*>(p->shape.get()), from, to, cb, 0);
    if (cb.hasHit() && cb.m_closestHitFraction < fraction) {
      fraction = cb.m_closestHitFraction;
      normal = to_glm(cb.m_hitNormalWorld);
      hit = true;
    }
  }
  return hit;
}

}  // namespace

Vec3 swept_move(btDiscreteDynamicsWorld& world, const BodySlot& b, const btTransform& t, Vec3 from, Vec3 to) {
  Vec3 pos = from;
  Vec3 remaining = to - from;
  // A few slides cover a corner; more would only chase rounding.
  for (int i = 0; i < 3; ++i) {
    const float len = glm::length(remaining);
    if (len < 1e-6f) break;
    float fraction = 1;
    Vec3 normal(0);
    if (!sweep(world, b, t, pos, remaining, fraction, normal)) {
      pos += remaining;
      break;
    }
    const Vec3 dir = remaining / len;
    const float travel = std::max(0.0f, fraction * len - kSkin);
    pos += dir * travel;
    Vec3 left = dir * (len - travel);
    left -= normal * glm::dot(left, normal);
    remaining = left;
  }
  return pos;
}

}  // namespace rb::physics
