#include <cmath>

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
