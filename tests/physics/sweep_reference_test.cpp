// The queries sweep spheres with closed formulas of their own. The
// reference here is plain: the distance from the sphere's centre to a convex
// shape is convex along the ray, so its first contact is found by a
// ternary search for the closest approach and a bisection before it.
#include <random>

#include "physics/PhysicsFixture.h"

using namespace rb;

namespace {
using SweepReferenceTest = rbtest::PhysicsTest;

float distance_to(const Collider& c, Vec3 p) {
  const Transform& t = c.transform();
  const Vec3 l = glm::inverse(t.rotation()) * (p - t.position());
  switch (c.shape()) {
    case ColliderShape::Box: {
      const Vec3 h = static_cast<const BoxCollider&>(c).size() * 0.5f;
      return glm::length(l - glm::clamp(l, -h, h));
    }
    case ColliderShape::Sphere:
      return std::max(0.0f, glm::length(l) - static_cast<const SphereCollider&>(c).radius());
    case ColliderShape::Capsule: {
      const auto& cap = static_cast<const CapsuleCollider&>(c);
      Vec3 a(0);
      a[cap.direction()] = std::max(cap.height() * 0.5f - cap.radius(), 0.0f);
      const Vec3 closest = glm::clamp(l, -glm::abs(a), glm::abs(a));  // the axis segment lies on one axis
      return std::max(0.0f, glm::length(l - closest) - cap.radius());
    }
  }
  return 0;
}

// First t in [0, len] with distance <= r, or -1; -2 for a graze too close
// to call either way in floats.
float first_contact(const Collider& c, Vec3 o, Vec3 d, float r, float len) {
  auto f = [&](float t) { return distance_to(c, o + d * t); };
  float lo = 0, hi = len;
  for (int i = 0; i < 200; ++i) {
    const float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
    (f(m1) < f(m2) ? hi : lo) = f(m1) < f(m2) ? m2 : m1;
  }
  const float closest = 0.5f * (lo + hi);
  if (std::abs(f(closest) - r) < 1e-3f) return -2;
  if (f(closest) > r) return -1;
  lo = 0;
  hi = closest;
  for (int i = 0; i < 60; ++i) {
    const float m = 0.5f * (lo + hi);
    (f(m) <= r ? hi : lo) = m;
  }
  return hi;
}

}  // namespace

TEST_F(SweepReferenceTest, SphereCastsFindTheExactFirstContact) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> u(-1, 1), size(0.2f, 2.0f), angle(0, 360);
  int hits = 0;
  for (int i = 0; i < 300; ++i) {
    SCOPED_TRACE(i);
    Engine::reset();
    auto& o = GameObject::create("shape");
    o.transform().set_position(Vec3(u(rng), u(rng), u(rng)));
    o.transform().set_rotation(euler(angle(rng), angle(rng), angle(rng)));
    const int kind = i % 3;
    Collider* c = nullptr;
    if (kind == 0) c = &o.add_component<BoxCollider>(Vec3(size(rng), size(rng), size(rng)));
    if (kind == 1) c = &o.add_component<SphereCollider>(size(rng) * 0.5f);
    if (kind == 2)
      c = &o.add_component<CapsuleCollider>(size(rng) * 0.4f, size(rng) * 2,
                                            static_cast<CapsuleCollider::Direction>(i % 3));
    // From well outside, aimed near the shape: faces, edges, corners and
    // caps, and near misses; every fifth a ray.
    const Vec3 origin = glm::normalize(Vec3(u(rng), u(rng), u(rng)) + Vec3(0.01f)) * 6.0f;
    const Vec3 dir = glm::normalize(Vec3(u(rng), u(rng), u(rng)) * 1.5f - origin);
    const float radius = i % 5 == 0 ? 0.0f : size(rng) * 0.5f;

    RaycastHit hit;
    const bool got = Physics::sphere_cast(origin, radius, dir, hit, 20);
    const float expected = first_contact(*c, origin, dir, radius, 20);
    if (expected == -2) continue;
    ASSERT_EQ(got, expected >= 0) << hit.distance << " vs " << expected << " r " << radius;
    if (!got) continue;
    ++hits;
    EXPECT_NEAR(hit.distance, expected, 2e-3f);
    EXPECT_NEAR(glm::length(hit.normal), 1.0f, 1e-4f);
    EXPECT_LT(glm::dot(hit.normal, dir), 1e-4f) << "the normal faces the cast";
    const Vec3 centre = origin + dir * hit.distance;
    EXPECT_NEAR(glm::length(hit.point - centre), radius, 2e-3f) << "the point is where the sphere touches";
    EXPECT_NEAR(distance_to(*c, hit.point), 0.0f, 2e-3f);
  }
  EXPECT_GT(hits, 100);
}
