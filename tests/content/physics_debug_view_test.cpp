// The physics demo's debug lines: where a collider's box lands on screen,
// what is left out behind the camera, and the contacts of a real collision.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/demos/PhysicsDebugView.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderMath.h"
#include "support/EngineFixture.h"

namespace {

class PhysicsDebugLines : public rbtest::EngineTest {};

// Looking straight down at the origin from above, 10 units each way on a
// 200 x 200 screen: x to the right, z up the screen.
rb::Mat4 top_down() {
  const rb::Mat4 proj = glm::ortho(-10.0f, 10.0f, -10.0f, 10.0f, 0.1f, 100.0f);
  const rb::Mat4 view = glm::lookAt(rb::Vec3(0, 50, 0), rb::Vec3(0), rb::Vec3(0, 0, 1));
  return proj * view;
}

TEST_F(PhysicsDebugLines, ABoxIsTwelveEdgesAtItsPlaceOnScreen) {
  rb::GameObject& o = rb::GameObject::create("Crate");
  o.transform().set_position(rb::Vec3(5, 0.5f, 5));
  o.add_component<rb::BoxCollider>(rb::Vec3(2, 1, 2));
  const content::DebugLines l = content::physics_debug_lines(top_down(), 200, 200);
  ASSERT_EQ(l.vertices.size(), 12u * 4);
  ASSERT_EQ(l.indices.size(), 12u * 6);
  float lo_x = 1e9f, hi_x = -1e9f, lo_y = 1e9f, hi_y = -1e9f;
  for (const auto& v : l.vertices) {
    lo_x = std::min(lo_x, v.pos.x), hi_x = std::max(hi_x, v.pos.x);
    lo_y = std::min(lo_y, v.pos.y), hi_y = std::max(hi_y, v.pos.y);
  }
  // The box covers x 4..6 and z 4..6: pixels 140..160 across; lines are
  // 1.5 pixels wide. Looking down with z up the screen mirrors x.
  const float left = std::min(lo_x, 200 - hi_x);
  EXPECT_NEAR(left, 40 - 0.75f, 0.01f);
  EXPECT_NEAR(hi_x - lo_x, 20 + 1.5f, 0.01f);
  EXPECT_NEAR(lo_y, 40 - 0.75f, 0.01f);  // z 6 is near the top
  EXPECT_NEAR(hi_y, 60 + 0.75f, 0.01f);
  for (uint32_t i : l.indices) EXPECT_LT(i, l.vertices.size());
}

TEST_F(PhysicsDebugLines, LinesBehindAPerspectiveCameraAreLeftOut) {
  content::DebugLines l;
  l.view_proj = glm::perspective(1.0f, 1.0f, 0.1f, 100.0f) * glm::lookAt(rb::Vec3(0), rb::Vec3(0, 0, -1), rb::Vec3(0, 1, 0));
  l.screen_width = l.screen_height = 100;
  l.add_line(rb::Vec3(0, 0, -5), rb::Vec3(1, 0, -5), 0xffffffffu, 1);  // in front
  l.add_line(rb::Vec3(0, 0, 5), rb::Vec3(1, 0, -5), 0xffffffffu, 1);   // one end behind
  EXPECT_EQ(l.vertices.size(), 4u);
}

TEST_F(PhysicsDebugLines, ContactsShowOnlyWhileRecordedAndAfterATouch) {
  rb::GameObject& wall = rb::GameObject::create("Wall");
  wall.add_component<rb::BoxCollider>(rb::Vec3(1, 2, 6));
  rb::GameObject& ball = rb::GameObject::create("Ball");
  ball.transform().set_position(rb::Vec3(-3, 0, 0));
  ball.add_component<rb::SphereCollider>(0.5f);
  auto& body = ball.add_component<rb::Rigidbody>();
  body.set_use_gravity(false);
  body.set_velocity(rb::Vec3(10, 0, 0));
  const size_t boxes_only = content::physics_debug_lines(top_down(), 200, 200).vertices.size();
  rb::Physics::set_debug_contacts(true);
  bool seen = false;
  for (int f = 0; f < 30 && !seen; ++f) {
    step(1, rb::Time::kFixedStep);
    seen = !rb::Physics::debug_contact_points().empty();
  }
  ASSERT_TRUE(seen);
  // Each contact adds a cross and its normal: three lines.
  const size_t with_contacts = content::physics_debug_lines(top_down(), 200, 200).vertices.size();
  EXPECT_EQ(with_contacts - boxes_only, rb::Physics::debug_contact_points().size() * 3 * 4);
  rb::Physics::set_debug_contacts(false);
  EXPECT_TRUE(rb::Physics::debug_contact_points().empty());
}

}  // namespace
