// Drawing shows bodies between their last two physics steps, so a body that
// moves at a steady speed moves on every frame, although at 60 frames a second
// every sixth frame has no physics step. Game logic keeps the real placement.
#include <cmath>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/core/Math.h"

namespace rbtest {
namespace {

using rb::Vec3;

class DrawnMotionTest : public PhysicsTest {
 protected:
  // A ball gliding along +x at 3 units a second, nothing in its way.
  rb::Rigidbody& glider() {
    rb::Rigidbody& b = ball("Glider", Vec3(0, 1, 0));
    b.set_drag(0);
    b.set_velocity(Vec3(3, 0, 0));
    return b;
  }
};

TEST_F(DrawnMotionTest, SteadyBodyIsDrawnMovingEveryFrameWhileItsRealPlacementStepsAt50Hz) {
  rb::Rigidbody& b = glider();
  rb::Transform& t = b.transform();
  step(3);  // in the world, a couple of steps taken
  std::vector<float> real, drawn;
  for (int i = 0; i < 24; ++i) {
    step();
    real.push_back(t.position().x);
    drawn.push_back(t.drawn_position().x);
  }
  int real_stills = 0;
  for (size_t i = 1; i < drawn.size(); ++i) {
    if (real[i] == real[i - 1]) ++real_stills;
    // 3 units a second at 1/60 s a frame: 0.05 a frame, every frame.
    EXPECT_NEAR(drawn[i] - drawn[i - 1], 0.05f, 1e-3f) << "frame " << i;
    // At most one step behind the real body, never ahead of it.
    EXPECT_LE(drawn[i], real[i] + 1e-5f);
    EXPECT_GE(drawn[i], real[i] - 3 * rb::Time::kFixedStep - 1e-4f);
  }
  EXPECT_GE(real_stills, 3);  // the judder the blend hides: no step on those frames
  // Game logic reads the real placement, and the rigid body agrees with it.
  EXPECT_FLOAT_EQ(b.position().x, t.position().x);
}

TEST_F(DrawnMotionTest, ChildrenOfABodyAreDrawnWithItAndOtherObjectsAsTheyAre) {
  rb::Rigidbody& b = glider();
  auto& turret = rb::GameObject::create("Turret");
  turret.transform().set_parent(&b.transform(), false);
  turret.transform().set_local_position(Vec3(0, 0.5f, 1));
  auto& loose = rb::GameObject::create("Loose");
  loose.transform().set_position(Vec3(4, 0, 4));
  step(4);
  step();  // a frame with a blend part-way into the next step
  const Vec3 offset = b.transform().drawn_position() - b.transform().position();
  ASSERT_GT(glm::length(offset), 1e-4f);
  const Vec3 child_offset = turret.transform().drawn_position() - turret.transform().position();
  EXPECT_NEAR(glm::length(child_offset - offset), 0, 1e-5f);
  EXPECT_EQ(loose.transform().drawn_position(), loose.transform().position());
}

TEST_F(DrawnMotionTest, TeleportAndLogicPlacementsAreDrawnWhereTheyAreNotSmeared) {
  rb::Rigidbody& b = glider();
  rb::Transform& t = b.transform();
  step(4);
  // A respawn between steps: drawn at once where it now is.
  t.set_position(Vec3(-20, 1, 5));
  EXPECT_EQ(t.drawn_position(), t.position());
  // Later frames blend from the new place, never from the old one.
  for (int i = 0; i < 6; ++i) {
    step();
    EXPECT_LT(t.drawn_position().x, -19) << "frame " << i;
    EXPECT_NEAR(t.drawn_position().z, 5, 1e-4f);
  }
  // A turn written by logic after the steps (how tanks steer, each frame)
  // is drawn as it is, while the body's own spin would turn it otherwise;
  // the position keeps blending.
  b.set_angular_velocity(Vec3(0, 2, 0));
  int blended = 0;
  for (int i = 0; i < 6; ++i) {
    step();
    t.set_rotation(rb::euler(0, 10.0f * static_cast<float>(i + 1), 0));
    const rb::Mat4& m = t.drawn_to_world();
    const Vec3 fwd = glm::normalize(Vec3(m * rb::Vec4(0, 0, 1, 0)));
    EXPECT_NEAR(glm::length(fwd - t.forward()), 0, 1e-4f) << "frame " << i;
    if (glm::length(t.drawn_position() - t.position()) > 1e-3f) ++blended;
  }
  EXPECT_GE(blended, 4);
}

TEST_F(DrawnMotionTest, TurningBodyIsDrawnBetweenItsStepHeadings) {
  rb::Rigidbody& b = ball("Spinner", Vec3(0, 1, 0));
  b.set_constraints(rb::RigidbodyConstraints::FreezePosition);
  b.set_angular_velocity(Vec3(0, 1, 0));  // a radian a second about y
  step(3);
  float last = -1;
  for (int i = 0; i < 12; ++i) {
    step();
    const rb::Mat4& m = b.transform().drawn_to_world();
    const Vec3 fwd = Vec3(m * rb::Vec4(0, 0, 1, 0));
    const float yaw = std::atan2(fwd.x, fwd.z);
    if (last >= 0) {
      EXPECT_NEAR(yaw - last, 1.0f / 60.0f, 2e-3f) << "frame " << i;
    }
    last = yaw;
  }
}

TEST_F(DrawnMotionTest, BodyLeavingTheWorldIsDrawnWhereItIs) {
  rb::Rigidbody& b = glider();
  step(4);
  step();
  ASSERT_NE(b.transform().drawn_position(), b.transform().position());
  b.game_object().set_active(false);
  EXPECT_EQ(b.transform().drawn_position(), b.transform().position());
  b.game_object().set_active(true);
  EXPECT_EQ(b.transform().drawn_position(), b.transform().position());  // no step yet in its new life
}

}  // namespace
}  // namespace rbtest
