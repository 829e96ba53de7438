/*
 * Places colliders at known spots and checks what sphere casts, rays and overlap queries return,
 * and how layer masks, trigger settings and the layer matrix narrow that down. The query tests
 * take no steps between building the scene and asking, so new or moved objects must be visible to
 * queries at once. Only the layer matrix test runs the simulation, as it looks at contacts.
 */
#include <algorithm>

#include "physics/PhysicsFixture.h"

using namespace rb;

namespace {
using QueryTest = rbtest::PhysicsTest;
}

TEST_F(QueryTest, SphereCastReportsTheFirstColliderAndHonoursMasksAndTriggers) {
  auto& near = wall("near", Vec3(0, 0, 5), Vec3(4, 2, 1));
  auto& far = wall("far", Vec3(0, 0, 10), Vec3(4, 2, 1));
  far.set_layer(Layers::kDefault);
  auto& zone = GameObject::create("zone");
  zone.transform().set_position(Vec3(0, 0, 2));
  zone.add_component<BoxCollider>(Vec3(4, 2, 1)).set_is_trigger(true);

  RaycastHit hit;
  ASSERT_TRUE(Physics::sphere_cast(Vec3(0), 0.5f, Vec3(0, 0, 1), hit, 20));
  EXPECT_EQ(&hit.collider->game_object(), &zone) << "queries hit triggers by default";
  // Distance is how far the sphere's centre travels, not how far away the surface is: the zone's
  // front is at z = 1.5, less the radius of 0.5.
  EXPECT_NEAR(hit.distance, 1.0f, 0.01f);

  ASSERT_TRUE(Physics::sphere_cast(Vec3(0), 0.5f, Vec3(0, 0, 1), hit, 20, Layers::kAll, QueryTriggers::Ignore));
  EXPECT_EQ(&hit.collider->game_object(), &near);
  EXPECT_NEAR(hit.distance, 4.0f, 0.01f);
  EXPECT_NEAR(hit.point.z, 4.5f, 0.01f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  EXPECT_EQ(hit.rigidbody, nullptr);

  ASSERT_TRUE(Physics::sphere_cast(Vec3(0), 0.5f, Vec3(0, 0, 1), hit, 20, Layers::mask(Layers::kDefault),
                                   QueryTriggers::Ignore));
  EXPECT_EQ(&hit.collider->game_object(), &far) << "the wall layer is masked out";

  // The nearest solid box needs 4 units of travel, so a cast of 3 ends short of it.
  EXPECT_FALSE(Physics::sphere_cast(Vec3(0), 0.5f, Vec3(0, 0, 1), hit, 3, Layers::kAll, QueryTriggers::Ignore))
      << "beyond the cast's length";
  EXPECT_FALSE(Physics::sphere_cast(Vec3(0), 0.5f, Vec3(0, 0, -1), hit, 20));
}

TEST_F(QueryTest, CastsIgnoreWhatTheyStartInside) {
  // A computer tank's sight starts at its own front, inside its hull.
  Rigidbody& tank = box_body("AITank", Vec3(0), Vec3(2, 1, 2));
  tank.set_is_kinematic(true);
  auto& eyes = GameObject::create("eyes", &tank.transform());
  eyes.transform().set_local_position(Vec3(0, 0, 0.9f));
  Rigidbody& player = box_body("player", Vec3(0, 0, 8), Vec3(2, 1, 2));
  player.game_object().set_tag("Player");

  RaycastHit hit;
  ASSERT_TRUE(Physics::sphere_cast(eyes.transform().position(), 1.0f, eyes.transform().forward(), hit, 60));
  EXPECT_EQ(hit.body_object(), &player.game_object());
  // The player's front is at z = 7. The cast starts at 0.9 and touches one radius early, which
  // leaves 7 - 0.9 - 1 = 5.1.
  EXPECT_NEAR(hit.distance, 8 - 1 - 0.9f - 1.0f, 0.02f);

  ASSERT_TRUE(Physics::raycast(Vec3(0), Vec3(0, 0, 1), hit, 60));
  EXPECT_EQ(hit.body_object(), &player.game_object()) << "a ray from inside passes out of its start collider";
  EXPECT_NEAR(hit.distance, 7.0f, 1e-3f);
}

TEST_F(QueryTest, OverlapFindsExactlyTheCollidersInRange) {
  // The nearest point of a box decides, not its centre. "corner in" has its near corner at (1.8,
  // 1.8), 2.55 from the origin and inside 3, while "corner out" has it at (2.2, 2.2), 3.11 away. A
  // test on bounding boxes alone would wrongly take the second.
  struct Place {
    const char* name;
    Vec3 pos;
    bool inside;    // sphere of radius 3 at the origin, unit boxes
  } places[] = {
      {"centre", Vec3(0), true},           {"edge", Vec3(3.4f, 0, 0), true},
      {"just out", Vec3(3.6f, 0, 0), false}, {"corner in", Vec3(2.3f, 0, 2.3f), true},
      {"corner out", Vec3(2.7f, 0, 2.7f), false}, {"above", Vec3(0, 4, 0), false},
  };
  std::vector<Collider*> expected;
  for (const Place& p : places) {
    auto& o = GameObject::create(p.name);
    o.transform().set_position(p.pos);
    auto& c = o.add_component<BoxCollider>(Vec3(1));
    if (p.inside) expected.push_back(&c);
  }
  // A body with two colliders in range is listed once per collider.
  Rigidbody& tank = box_body("tank", Vec3(-1.5f, 0, 0), Vec3(1));
  auto& turret = GameObject::create("turret", &tank.transform());
  auto& tc = turret.add_component<SphereCollider>(0.3f, Vec3(0, 0.5f, 0));
  expected.push_back(tank.game_object().get_component<Collider>());
  expected.push_back(&tc);

  std::vector<Collider*> found = Physics::overlap_sphere(Vec3(0), 3);
  // Sorting both lists by address makes the comparison independent of the order the query returns,
  // while a missing, extra or doubled collider still fails it.
  std::sort(found.begin(), found.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(found, expected);

  EXPECT_EQ(Physics::overlap_sphere(Vec3(0), 3, Layers::mask(Layers::kPlayers)).size(), 0u);
  tank.game_object().set_layer(Layers::kPlayers);
  turret.set_layer(Layers::kPlayers);
  EXPECT_EQ(Physics::overlap_sphere(Vec3(0), 3, Layers::mask(Layers::kPlayers)).size(), 2u);
}

TEST_F(QueryTest, LayerMatrixStopsContactsBetweenIgnoredLayers) {
  Physics::ignore_layer_collision(Layers::kPlayers, Layers::kWall);
  // The layers are asked for in the opposite order to the call above, as the setting holds for the
  // pair both ways.
  EXPECT_TRUE(Physics::get_ignore_layer_collision(Layers::kWall, Layers::kPlayers));
  wall("wall", Vec3(2, 0, 0), Vec3(1, 2, 2));
  Rigidbody& ghost = ball("ghost", Vec3(0), 0.25f, 0);
  ghost.game_object().set_layer(Layers::kPlayers);
  auto& rec = record(ghost.game_object());
  ghost.set_velocity(Vec3(5, 0, 0));
  steps(50);
  EXPECT_TRUE(rec.contacts.empty());
  EXPECT_GT(ghost.transform().position().x, 4.0f) << "it passed through";
  Physics::ignore_layer_collision(Layers::kPlayers, Layers::kWall, false);
  // The ghost is now beyond the wall, so it comes back against the far face at x = 2.5. The same
  // recorder, empty until now, shows that the pair collides again.
  ghost.set_velocity(Vec3(-5, 0, 0));
  steps(50);
  EXPECT_EQ(rec.contacts.size(), 1u);
}
