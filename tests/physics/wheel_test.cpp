#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "physics/PhysicsFixture.h"
#include "platform/physics/WheelCollider.h"

using namespace rb;

namespace {
using WheelTest = rbtest::PhysicsTest;

float rpm_for(float speed, float radius) { return speed / radius * 60.0f / (2 * kPi); }
}  // namespace

TEST_F(WheelTest, FindsTheGroundAndItsRpmFollowsTheSpeedWithALag) {
  wall("ground", Vec3(0, -0.5f, 0), Vec3(100, 1, 100));
  Rigidbody& tank = box_body("tank", Vec3(0, 0.6f, 0), Vec3(1.5f, 0.8f, 2), 5);
  tank.set_constraints(84);
  auto& left = GameObject::create("left", &tank.transform());
  left.transform().set_local_position(Vec3(-0.6f, -0.2f, 0));
  auto& wheel = left.add_component<WheelCollider>();
  wheel.set_radius(0.4f);
  wheel.set_suspension_distance(0.1f);

  steps(2);
  WheelHit hit;
  ASSERT_TRUE(wheel.get_ground_hit(hit));
  EXPECT_NEAR(hit.point.y, 0.0f, 5e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
  EXPECT_EQ(&hit.collider->game_object(), GameObject::find("ground")) << "the own hull is not the ground";
  EXPECT_NEAR(wheel.rpm(), 0.0f, 1e-3f);

  // Start: the wheel lags behind the ground speed (slip), then catches up.
  tank.set_velocity(Vec3(0, 0, 6));
  steps(2);
  const float target = rpm_for(6, 0.4f);
  EXPECT_GT(wheel.rpm(), 0.0f);
  EXPECT_LT(wheel.rpm(), 0.5f * target);
  steps(50);
  EXPECT_NEAR(wheel.rpm(), target, 0.02f * target);

  // Stop: still spinning just after, then at rest.
  tank.set_velocity(Vec3(0));
  steps(2);
  EXPECT_GT(wheel.rpm(), 0.5f * target);
  steps(50);
  EXPECT_NEAR(wheel.rpm(), 0.0f, 0.02f * target);

  // Lifted off the ground: no contact.
  tank.transform().set_position(Vec3(0, 5, 0));
  steps();
  EXPECT_FALSE(wheel.is_grounded());
  EXPECT_FALSE(wheel.get_ground_hit(hit));
}

// A wheel that has not moved reuses the ground it found; whatever changes
// under it (a collider made, moved or switched off, a body rolling past, the
// wheel's own body pushed) must show in the very next step, as a fresh ray
// would find it.
TEST_F(WheelTest, ARestingWheelSeesEveryChangeUnderItInTheNextStep) {
  wall("ground", Vec3(0, -0.5f, 0), Vec3(4, 1, 4));
  Rigidbody& tank = box_body("tank", Vec3(0, 1.0f, 0), Vec3(1.5f, 0.8f, 2), 5);
  tank.set_constraints(84);
  tank.set_drag(0);
  auto& left = GameObject::create("left", &tank.transform());
  left.transform().set_local_position(Vec3(-0.6f, -0.5f, 0));
  auto& wheel = left.add_component<WheelCollider>();
  wheel.set_radius(0.4f);
  wheel.set_suspension_distance(0.2f);

  GameObject* plate = nullptr;
  Rigidbody* rolling = nullptr;
  const std::vector<std::pair<int, std::function<void()>>> changes = {
      {5, [&] { plate = &wall("plate", Vec3(-0.6f, 0.05f, 0), Vec3(0.4f, 0.1f, 0.4f)); }},
      {10, [&] { plate->transform().set_position(Vec3(-0.6f, 0.05f, 1.5f)); }},
      {15, [&] {
         rolling = &ball("rolling", Vec3(-0.6f, 0.15f, 1.2f), 0.15f);
         rolling->set_velocity(Vec3(0, 0, -3));
       }},
      {50, [&] { plate->transform().set_position(Vec3(-0.6f, 0.05f, 0)); }},
      {55, [&] { plate->get_component<BoxCollider>()->set_enabled(false); }},
      {60, [&] { tank.set_velocity(Vec3(-4, 0, 0)); }},
  };
  int seen_plate = 0, seen_ball = 0, seen_nothing = 0;
  for (int frame = 0; frame < 90; ++frame) {
    for (const auto& [at, change] : changes)
      if (at == frame) change();
    steps();
    const Vec3 origin = left.transform().position();
    RaycastHit fresh;
    const bool expect = Physics::raycast(origin, Vec3(0, -1, 0), fresh, 0.6f, Layers::kAll, QueryTriggers::Ignore);
    WheelHit hit;
    ASSERT_EQ(wheel.get_ground_hit(hit), expect) << "frame " << frame;
    if (!expect) {
      ++seen_nothing;
      continue;
    }
    EXPECT_EQ(hit.collider, fresh.collider) << "frame " << frame;
    // Bullet's ray against a sphere is a little rougher than the queries'
    // exact sweeps; a stale hit on the rolling ball would be off by 0.02 or more.
    EXPECT_NEAR(hit.point.y, fresh.point.y, 2e-3f) << "frame " << frame;
    if (&hit.collider->game_object() == plate) ++seen_plate;
    if (rolling && &hit.collider->game_object() == &rolling->game_object()) ++seen_ball;
  }
  // Each kind of change was really met under the wheel.
  EXPECT_GT(seen_plate, 0);
  EXPECT_GT(seen_ball, 0);
  EXPECT_GT(seen_nothing, 0);
}
