// The queries sweep spheres with closed formulas of their own; here they
// meet a plain reference, one shape at a time.
#include <algorithm>
#include <random>
#include <vector>

#include "physics/PhysicsFixture.h"
#include "physics/SweepReference.h"

using namespace rb;

namespace {
using SweepReferenceTest = rbtest::PhysicsTest;
using rbtest::distance_to;
using rbtest::first_contact;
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

// Many shapes at once, standing alone and on bodies (one of them with a
// second collider on a child), on three layers, some of them triggers: the
// cast must report the nearest collider its filter lets through and never one
// it starts in, however the broadphase orders and prunes them.
namespace {
// The radius of a ball round a collider's shape, about its object's origin.
float bound(const Collider& c) {
  switch (c.shape()) {
    case ColliderShape::Box:
      return glm::length(static_cast<const BoxCollider&>(c).size()) * 0.5f;
    case ColliderShape::Sphere:
      return static_cast<const SphereCollider&>(c).radius();
    case ColliderShape::Capsule: {
      const auto& cap = static_cast<const CapsuleCollider&>(c);
      return std::max(cap.height() * 0.5f, cap.radius());
    }
  }
  return 0;
}
}  // namespace

TEST_F(SweepReferenceTest, CastsThroughACrowdReportTheNearestAcceptedCollider) {
  std::mt19937 rng(9);
  std::uniform_real_distribution<float> u(-1, 1), size(0.3f, 2.5f), angle(0, 360);
  const int layers[] = {Layers::kWall, Layers::kDefault, Layers::kPlayers};
  std::vector<Collider*> all;
  auto add_shape = [&](GameObject& o, int kind) -> Collider& {
    if (kind == 0) return o.add_component<BoxCollider>(Vec3(size(rng), size(rng), size(rng)));
    if (kind == 1) return o.add_component<SphereCollider>(size(rng) * 0.5f);
    return o.add_component<CapsuleCollider>(size(rng) * 0.3f, size(rng) * 2,
                                            static_cast<CapsuleCollider::Direction>(all.size() % 3));
  };
  for (int i = 0; i < 120; ++i) {
    auto& o = GameObject::create("shape");
    o.set_layer(layers[i % 3]);
    o.transform().set_position(Vec3(u(rng) * 15, u(rng) * 3, u(rng) * 15));
    o.transform().set_rotation(euler(angle(rng), angle(rng), angle(rng)));
    Collider& c = add_shape(o, i % 5 < 3 ? 0 : i % 5 - 2);
    if (i % 7 == 0) c.set_is_trigger(true);
    all.push_back(&c);
    if (i % 4 != 0) continue;
    // Kinematic, so nothing pushes the crowd about between the steps below.
    o.add_component<Rigidbody>().set_is_kinematic(true);
    if (i % 16 != 0) continue;
    auto& child = GameObject::create("part");
    child.transform().set_parent(&o.transform(), false);
    child.transform().set_local_position(Vec3(0, 0, 1.5f));
    all.push_back(&child.add_component<SphereCollider>(0.6f));
  }
  // A few steps: resting colliders move to the broadphase's fixed tree.
  steps(4);

  const uint32_t masks[] = {Layers::kAll, Layers::mask(Layers::kWall) | Layers::mask(Layers::kDefault),
                            Layers::mask(Layers::kPlayers)};
  int checked_hits = 0, checked_misses = 0;
  for (int i = 0; i < 400; ++i) {
    SCOPED_TRACE(i);
    const Vec3 origin(u(rng) * 18, u(rng) * 4, u(rng) * 18);
    // Half of them aimed near a shape, the rest anywhere (mostly flat, as
    // sight lines are).
    const Vec3 aim = i % 2 ? all[(i * 7) % all.size()]->transform().position() + Vec3(u(rng), u(rng), u(rng))
                           : origin + Vec3(u(rng), u(rng) * 0.3f, u(rng));
    const Vec3 dir = glm::normalize(aim - origin + Vec3(0.01f, 0, 0));
    const float radius = i % 4 == 0 ? 0.0f : size(rng) * 0.6f;
    const float length = 30;
    const uint32_t mask = masks[i % 3];
    const QueryTriggers triggers = i % 2 ? QueryTriggers::Ignore : QueryTriggers::Collide;

    struct Candidate {
      float t;
      const Collider* c;
    };
    std::vector<Candidate> found;
    bool unclear = false;
    for (const Collider* c : all) {
      if ((mask & Layers::mask(c->game_object().layer())) == 0) continue;
      if (triggers == QueryTriggers::Ignore && c->is_trigger()) continue;
      // Shapes the path passes far from are skipped (it keeps the reference
      // quick under the sanitizers).
      const Vec3 centre = c->transform().position();
      const float along = std::clamp(glm::dot(centre - origin, dir), 0.0f, length);
      if (glm::length(origin + dir * along - centre) > radius + bound(*c) + 0.01f) continue;
      const float start = distance_to(*c, origin);
      if (std::abs(start - radius) < 1e-3f) unclear = true;
      if (start <= radius) continue;  // starts inside: never reported
      const float t = first_contact(*c, origin, dir, radius, length);
      if (t == -2) unclear = true;
      if (t >= 0) found.push_back({t, c});
    }
    std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) { return a.t < b.t; });
    if (found.size() > 1 && found[1].t - found[0].t < 2e-3f) unclear = true;
    if (unclear) continue;

    RaycastHit hit;
    const bool got = Physics::sphere_cast(origin, radius, dir, hit, length, mask, triggers);
    ASSERT_EQ(got, !found.empty()) << (got ? hit.collider->game_object().name() : found[0].c->game_object().name());
    if (!got) {
      ++checked_misses;
      continue;
    }
    ++checked_hits;
    EXPECT_EQ(hit.collider, found[0].c) << hit.distance << " vs nearest " << found[0].t;
    EXPECT_NEAR(hit.distance, found[0].t, 2e-3f);
  }
  EXPECT_GT(checked_hits, 150);
  EXPECT_GT(checked_misses, 100);
}
