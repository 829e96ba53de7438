#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "platform/core/GameObject.h"
#include "platform/physics/Convert.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/SphereSweep.h"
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

  bool accept(const ColliderSlot* s) const {
    if (!s || !s->collider) return false;
    if (triggers == QueryTriggers::Ignore && s->collider->is_trigger()) return false;
    return (mask & Layers::mask(s->collider->game_object().layer())) != 0;
  }
  const ColliderSlot* accept(const btCollisionObject* o, int child) const {
    const ColliderSlot* s = World::collider_of(o, child);
    return accept(s) ? s : nullptr;
  }
};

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

// Four floats the compiler keeps in one vector register where the machine
// has them (a box test is then a handful of instructions); the fourth lane
// is unused.
using Float4 = float __attribute__((vector_size(16)));

Float4 float4(Vec3 v) { return Float4{v.x, v.y, v.z, 0.0f}; }
Float4 float4(const btVector3& v) {
  Float4 out;
  std::memcpy(&out, v.m_floats, sizeof out);
  return out;
}

// A sphere's path with what its box tests need precomputed.
struct Ray {
  Vec3 origin, dir;
  float length;
  Float4 origin4, inverse4, radius4;
  Ray(Vec3 o, Vec3 d, float len, float radius) : origin(o), dir(d), length(len) {
    // Not infinity: 0 x infinity would be NaN for a ray on a box's face.
    Vec3 inverse;
    for (int i = 0; i < 3; ++i) inverse[i] = std::abs(d[i]) < 1e-12f ? 1e18f : 1 / d[i];
    origin4 = float4(o);
    inverse4 = float4(inverse);
    radius4 = Float4{radius, radius, radius, radius};
  }
  // Where along the ray (0 to length) it enters the box grown by the
  // radius; -1 when it misses.
  float entry(const btVector3& lo, const btVector3& hi) const {
    const Float4 ta = (float4(lo) - radius4 - origin4) * inverse4, tb = (float4(hi) + radius4 - origin4) * inverse4;
    // The comparisons of std::min and std::max, on values: each becomes one
    // min or max instruction (std::max's references made stores and jumps).
    const Float4 near = tb < ta ? tb : ta, far = ta < tb ? tb : ta;
    const auto lower = [](float a, float b) { return b < a ? b : a; };
    const auto upper = [](float a, float b) { return a < b ? b : a; };
    const float t0 = upper(upper(0.0f, near[0]), upper(near[1], near[2]));
    const float t1 = lower(lower(length, far[0]), lower(far[1], far[2]));
    return t0 <= t1 ? t0 : -1.0f;
  }
};

struct CastResult {
  const ColliderSlot* slot = nullptr;
  physics::ShapeHit hit;
  float best = kMaxQueryLength;
};

// Tests one object's colliders against the cast; those the sphere starts in
// are passed over.
void test_object(const btCollisionObject& o, float radius, Vec3 origin, Vec3 dir, const QueryFilter& f,
                 CastResult& out) {
  auto* owner = static_cast<const physics::Owner*>(o.getUserPointer());
  if (!owner) return;
  auto one = [&](const ColliderSlot* s, const btTransform& world) {
    if (!s || !s->shape || !f.accept(s)) return;
    physics::ShapeHit h;
    if (physics::sweep_sphere(*s->shape, world, origin, dir, radius, out.best, h) == physics::SweepResult::Hit &&
        h.t < out.best) {
      out.best = h.t;
      out.hit = h;
      out.slot = s;
    }
  };
  if (owner->collider) return one(owner->collider, o.getWorldTransform());
  const physics::BodySlot& b = *owner->body;
  if (b.compound) {
    for (int i = 0; i < b.compound->getNumChildShapes() && i < static_cast<int>(b.parts.size()); ++i)
      one(b.parts[i], o.getWorldTransform() * b.compound->getChildTransform(i));
  } else if (!b.parts.empty()) {
    one(b.parts[0], o.getWorldTransform());
  }
}

// A sphere (or a ray, radius 0) swept through the world. Walks the
// broadphase's trees nearest box first and skips every box that starts
// beyond the best hit so far: a long sight line in a maze ends at the first
// wall, and the rest of the maze is never looked at.
bool cast(World& w, float radius, Vec3 origin, Vec3 dir, float length, const QueryFilter& f, RaycastHit& hit) {
  CastResult result;
  result.best = length;
  const Ray ray(origin, dir, length, radius);
  auto enter = [&](const btDbvtNode* n) { return ray.entry(n->volume.Mins(), n->volume.Maxs()); };
  // Depth-first into the nearer child, with the farther one waiting on the
  // stack: it holds at most one sibling per level.
  struct Entry {
    const btDbvtNode* node;
    float t;
  };
  constexpr int kStack = 128;  // far deeper than any tree the broadphase keeps
  Entry stack[kStack];
  btDbvtBroadphase& bp = w.broadphase();
  // The fixed set (walls, mostly) first: its hit prunes the moving set.
  for (const btDbvt* tree : {&bp.m_sets[1], &bp.m_sets[0]}) {
    const btDbvtNode* node = tree->m_root;
    if (node) {
      const float t = enter(node);
      if (t < 0 || t >= result.best) node = nullptr;
    }
    int top = 0;
    while (node) {
      if (node->isleaf()) {
        const auto* proxy = static_cast<const btDbvtProxy*>(node->data);
        test_object(*static_cast<const btCollisionObject*>(proxy->m_clientObject), radius, origin, dir, f, result);
        node = nullptr;
      } else {
        const btDbvtNode* a = node->childs[0];
        const btDbvtNode* b = node->childs[1];
        float ta = enter(a), tb = enter(b);
        if (ta >= result.best) ta = -1;  // starts beyond the best hit
        if (tb >= result.best) tb = -1;
        if (ta >= 0 && tb >= 0) {
          const bool a_near = ta <= tb;
          if (top < kStack) stack[top++] = a_near ? Entry{b, tb} : Entry{a, ta};
          node = a_near ? a : b;
        } else {
          node = ta >= 0 ? a : (tb >= 0 ? b : nullptr);
        }
      }
      // Then the nearest waiting sibling that still starts before the best hit.
      while (!node && top > 0) {
        const Entry& e = stack[--top];
        if (e.t < result.best) node = e.node;
      }
    }
  }
  if (!result.slot) return false;
  fill(hit, *result.slot, result.hit.point, result.hit.normal, result.best);
  return true;
}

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
  // A ray that starts inside a collider does not hit it.
  return cast(ready_world(), 0, origin, direction, max_distance, QueryFilter{layer_mask, triggers}, hit);
}

bool Physics::raycast(Vec3 origin, Vec3 direction, float max_distance, uint32_t layer_mask, QueryTriggers triggers) {
  RaycastHit hit;
  return raycast(origin, direction, hit, max_distance, layer_mask, triggers);
}

bool Physics::sphere_cast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float max_distance,
                          uint32_t layer_mask, QueryTriggers triggers) {
  if (!valid_cast(origin, direction, max_distance) || !std::isfinite(radius)) return false;
  // What the sphere overlaps where it starts is never reported (a tank's
  // sight, cast from its own front, must not see the tank).
  return cast(ready_world(), std::max(radius, 0.0f), origin, direction, max_distance,
              QueryFilter{layer_mask, triggers}, hit);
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

std::vector<WorldBox> Physics::debug_collider_bounds() {
  std::vector<WorldBox> out;
  World::get().for_each_collider([&](Collider& c) { out.push_back(c.bounds()); });
  return out;
}

namespace physics {
void install() { World::get(); }
}  // namespace physics

}  // namespace rb
