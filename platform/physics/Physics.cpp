#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "platform/core/GameObject.h"
#include "platform/physics/Convert.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/World.h"

namespace rb {

namespace {

using physics::ColliderSlot;
using physics::World;

// Bullet works in single precision: an endless ray stops somewhere sane.
constexpr float kMaxQueryLength = 1.0e4f;
// Shapes this close count as overlapping.
constexpr float kTouch = 1.0e-4f;

struct QueryFilter {
  uint32_t mask;
  QueryTriggers triggers;
  const std::unordered_set<const ColliderSlot*>* skip = nullptr;

  const ColliderSlot* accept(const btCollisionObject* o, int child) const {
    const ColliderSlot* s = World::collider_of(o, child);
    if (!s || !s->collider) return nullptr;
    if (triggers == QueryTriggers::Ignore && s->collider->is_trigger()) return nullptr;
    if ((mask & Layers::mask(s->collider->game_object().layer())) == 0) return nullptr;
    if (skip && skip->count(s)) return nullptr;
    return s;
  }
};

int child_of(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

void fill(RaycastHit& hit, const ColliderSlot& s, Vec3 point, Vec3 normal, float distance) {
  hit.collider = s.collider;
  hit.rigidbody = s.body ? s.body->body : nullptr;
  hit.point = point;
  hit.normal = normal;
  hit.distance = distance;
}

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  OverlapCollector(const btCollisionObject& q, const QueryFilter& f) : query(q), filter(f) {}
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    if (cp.getDistance() > kTouch) return 0;
    const bool first = w0->getCollisionObject() != &query;
    const ColliderSlot* s = filter.accept(first ? w0->getCollisionObject() : w1->getCollisionObject(),
                                          first ? i0 : i1);
    if (s && seen.insert(s).second) found.push_back(s);
    return 0;
  }
  const btCollisionObject& query;
  const QueryFilter& filter;
  std::unordered_set<const ColliderSlot*> seen;
  std::vector<const ColliderSlot*> found;
};

// Colliders a sphere at `centre` touches, in the order the world finds them.
std::vector<const ColliderSlot*> overlapping(World& w, Vec3 centre, float radius, const QueryFilter& f) {
  btSphereShape sphere(std::max(radius, 1e-4f));
  btCollisionObject query;
  query.setCollisionShape(&sphere);
  query.setWorldTransform(btTransform(btQuaternion::getIdentity(), physics::to_bt(centre)));
  OverlapCollector cb(query, f);
  w.bt().contactTest(&query, cb);
  return std::move(cb.found);
}

struct RayCollector : btCollisionWorld::ClosestRayResultCallback {
  RayCollector(const btVector3& a, const btVector3& b, const QueryFilter& f)
      : ClosestRayResultCallback(a, b), filter(f) {}
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
    const ColliderSlot* s = filter.accept(r.m_collisionObject, child_of(r.m_localShapeInfo));
    if (!s) return m_closestHitFraction;
    slot = s;
    return ClosestRayResultCallback::addSingleResult(r, normal_in_world);
  }
  const QueryFilter& filter;
  const ColliderSlot* slot = nullptr;
};

struct SweepCollector : btCollisionWorld::ClosestConvexResultCallback {
  SweepCollector(const btVector3& a, const btVector3& b, const QueryFilter& f)
      : ClosestConvexResultCallback(a, b), filter(f) {}
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normal_in_world) override {
    const ColliderSlot* s = filter.accept(r.m_hitCollisionObject, child_of(r.m_localShapeInfo));
    if (!s) return m_closestHitFraction;
    slot = s;
    return ClosestConvexResultCallback::addSingleResult(r, normal_in_world);
  }
  const QueryFilter& filter;
  const ColliderSlot* slot = nullptr;
};

bool valid_cast(Vec3 origin, Vec3& direction, float& max_distance) {
  if (!is_finite(origin) || !is_finite(direction) || std::isnan(max_distance)) return false;
  const float len = glm::length(direction);
  if (len < 1e-8f || max_distance <= 0) return false;
  direction /= len;
  max_distance = std::min(max_distance, kMaxQueryLength);
  return true;
}

World& ready_world() {
  World& w = World::get();
  w.sync(false);
  return w;
}

}  // namespace

GameObject* RaycastHit::body_object() const {
  if (rigidbody) return &rigidbody->game_object();
  return collider ? &collider->game_object() : nullptr;
}

Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

bool Physics::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float max_distance, uint32_t layer_mask,
                      QueryTriggers triggers) {
  if (!valid_cast(origin, direction, max_distance)) return false;
  World& w = ready_world();
  QueryFilter f{layer_mask, triggers};
  // A ray that starts inside a collider does not hit it.
  std::vector<const ColliderSlot*> inside = overlapping(w, origin, 1e-4f, f);
  std::unordered_set<const ColliderSlot*> skip(inside.begin(), inside.end());
  f.skip = &skip;
  const btVector3 from = physics::to_bt(origin), to = physics::to_bt(origin + direction * max_distance);
  RayCollector cb(from, to, f);
  w.bt().rayTest(from, to, cb);
  if (!cb.hasHit() || !cb.slot) return false;
  fill(hit, *cb.slot, physics::to_glm(cb.m_hitPointWorld), glm::normalize(physics::to_glm(cb.m_hitNormalWorld)),
       cb.m_closestHitFraction * max_distance);
  return true;
}

bool Physics::raycast(Vec3 origin, Vec3 direction, float max_distance, uint32_t layer_mask, QueryTriggers triggers) {
  RaycastHit hit;
  return raycast(origin, direction, hit, max_distance, layer_mask, triggers);
}

bool Physics::sphere_cast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float max_distance,
                          uint32_t layer_mask, QueryTriggers triggers) {
  if (!valid_cast(origin, direction, max_distance) || !std::isfinite(radius)) return false;
  if (radius <= 0) return raycast(origin, direction, hit, max_distance, layer_mask, triggers);
  World& w = ready_world();
  QueryFilter f{layer_mask, triggers};
  // What the sphere overlaps where it starts is never reported (a tank's
  // sight, cast from its own front, must not see the tank).
  std::vector<const ColliderSlot*> inside = overlapping(w, origin, radius, f);
  std::unordered_set<const ColliderSlot*> skip(inside.begin(), inside.end());
  f.skip = &skip;
  btSphereShape sphere(radius);
  const btVector3 from = physics::to_bt(origin), to = physics::to_bt(origin + direction * max_distance);
  SweepCollector cb(from, to, f);
  w.bt().convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                         btTransform(btQuaternion::getIdentity(), to), cb, 0);
  if (!cb.hasHit() || !cb.slot) return false;
  fill(hit, *cb.slot, physics::to_glm(cb.m_hitPointWorld), glm::normalize(physics::to_glm(cb.m_hitNormalWorld)),
       cb.m_closestHitFraction * max_distance);
  return true;
}

std::vector<Collider*> Physics::overlap_sphere(Vec3 centre, float radius, uint32_t layer_mask,
                                               QueryTriggers triggers) {
  std::vector<Collider*> out;
  if (!is_finite(centre) || !std::isfinite(radius) || radius < 0) return out;
  World& w = ready_world();
  const QueryFilter f{layer_mask, triggers};
  for (const ColliderSlot* s : overlapping(w, centre, radius, f)) out.push_back(s->collider);
  return out;
}

void Physics::ignore_layer_collision(int a, int b, bool ignore) {
  if (physics::layers_collide(a, b) == !ignore) return;
  physics::set_layers_collide(a, b, !ignore);
  World::get().refilter_all();
}

bool Physics::get_ignore_layer_collision(int a, int b) { return !physics::layers_collide(a, b); }

Vec3 Physics::gravity() { return World::get().gravity(); }

void Physics::set_gravity(Vec3 g) {
  if (!is_finite(g)) return;
  World::get().set_gravity(g);
}

void Physics::sync_transforms() { World::get().sync(false); }

void Physics::set_debug_contacts(bool on) {
  auto& c = World::get().contacts();
  c.debug_enabled = on;
  if (!on) c.debug_points.clear();
}

const std::vector<ContactPoint>& Physics::debug_contact_points() { return World::get().contacts().debug_points; }

std::vector<Bounds> Physics::debug_collider_bounds() {
  std::vector<Bounds> out;
  World::get().for_each_collider([&](Collider& c) { out.push_back(c.bounds()); });
  return out;
}

namespace physics {
void install() { World::get(); }
}  // namespace physics

}  // namespace rb
