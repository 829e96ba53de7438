// Driving from the stick: where the tank turns, how fast it drives, and the
// timed effects power-ups switch on.
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "tank/TankFixture.h"

namespace rbtest {
namespace {

using rb::Vec3;

struct StickCase {
  const char* name;
  float h, v;
  bool drunk;
  float heading;  // where the tank ends up facing (the start is 30)
  float speed;    // signed, along the tank's forward
};

class StickTable : public TankTest, public ::testing::WithParamInterface<StickCase> {};

TEST_P(StickTable, TurnsTowardsTheStickHeadingAndDrives) {
  const StickCase& c = GetParam();
  build_world();
  rb::GameObject& t = spawn(1, Vec3(0), 30);
  step();
  movement(t).drunk_mode = c.drunk;
  joy[0]->hold(rb::Vec2(c.h, c.v));
  step_seconds(1.5);  // the turn closes a fixed share per frame: settled by now
  EXPECT_LT(heading_gap(yaw(t), c.heading), 1.0f) << "yaw " << yaw(t);
  const Vec3 from = t.transform().position();
  const Vec3 forward = t.transform().forward();
  step_seconds(1.0);
  const float travelled = glm::dot(t.transform().position() - from, forward);
  EXPECT_NEAR(travelled, c.speed, 0.35f);
  // Always upright.
  EXPECT_NEAR(t.transform().up().y, 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StickTable,
    ::testing::Values(
        // Any sideways push drives at full speed, whatever the stick's v.
        StickCase{"nearly_up", 0.05f, 0.9f, false, 274.5f, 12},
        StickCase{"up_right", 0.7f, 0.7f, false, 333, 12},
        StickCase{"down_left", -0.5f, -0.5f, false, 135, 12},
        // Exactly on the vertical line: heading kept, the stick's own v drives.
        StickCase{"straight_down", 0, -1, false, 30, -12},
        StickCase{"half_up", 0, 0.5f, false, 30, 6},
        // v = 0: no heading, but the sideways push still drives forward.
        StickCase{"sideways_only", 1, 0, false, 30, 12},
        // Reversed controls: up-right turns towards 153, full speed.
        StickCase{"drunk_up_right", 0.7f, 0.7f, true, 153, 12}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TankTest, ReleasedStickStopsAndIdles) {
  build_world();
  rb::GameObject& t = spawn(1, Vec3(0), 0);
  step();
  auto& engine = *movement(t).m_MovementAudio;
  joy[0]->hold(rb::Vec2(0.3f, 0.8f));
  step_seconds(0.5);
  EXPECT_EQ(engine.clip(), movement(t).m_EngineDriving);
  joy[0]->hold(rb::Vec2(0, 0));
  step(2);
  const float heading = yaw(t);
  const Vec3 at = t.transform().position();
  step_seconds(0.5);
  EXPECT_FLOAT_EQ(yaw(t), heading);
  EXPECT_LT(glm::length(t.transform().position() - at), 1e-3f);
  EXPECT_EQ(engine.clip(), movement(t).m_EngineIdling);
  EXPECT_TRUE(engine.is_playing());
}

TEST_F(TankTest, ReversedControlsLastTheirTimeOnceAndRestoreTheColour) {
  build_world();
  rb::GameObject& t = spawn(1, Vec3(0), 0);
  step();
  auto& m = movement(t);
  m.drunk_mode = true;
  step_seconds(0.1);
  EXPECT_TRUE(m.drunk_effect->active_self());
  EXPECT_TRUE(m.color_chance);
  step_seconds(1.4);
  m.drunk_mode = true;  // set again: does not extend it
  step_seconds(1.45);
  EXPECT_TRUE(m.drunk_mode);
  step_seconds(0.1);
  EXPECT_FALSE(m.drunk_mode);
  EXPECT_FALSE(m.drunk_effect->active_self());
  EXPECT_FALSE(m.color_chance);
  EXPECT_FLOAT_EQ(m.drunk_time, m.max_drunk_time);
}

TEST_F(TankTest, SpeedBoostAddsItsShareOnceAndRestoresTheFirstSpeed) {
  build_world();
  rb::GameObject& t = spawn(1, Vec3(0), 0);
  step();
  auto& m = movement(t);
  auto& s = shooting(t);
  rb::Transform* normal_point = s.m_FireTransform.get();
  m.m_Speed = 20;  // changed after the first frame: the boost still ends at 12
  ASSERT_FLOAT_EQ(m.speed_percent, 0.5f);  // the template's boost adds half
  m.speed_up();
  EXPECT_FLOAT_EQ(m.m_Speed, 30);
  EXPECT_TRUE(m.speed_particle->active_self());
  EXPECT_EQ(s.m_FireTransform.get(), m.speed_fire_transform.get());
  EXPECT_FLOAT_EQ(s.m_MinLaunchForce, 20);
  m.speed_up();  // ignored while one runs
  EXPECT_FLOAT_EQ(m.m_Speed, 30);
  step_seconds(9.9);
  EXPECT_TRUE(m.speed_upper);
  step_seconds(0.2);
  EXPECT_FALSE(m.speed_upper);
  EXPECT_FLOAT_EQ(m.m_Speed, 12);
  EXPECT_FALSE(m.speed_particle->active_self());
  EXPECT_EQ(s.m_FireTransform.get(), normal_point);
  EXPECT_FLOAT_EQ(s.m_MinLaunchForce, 15);
}

TEST_F(TankTest, BoostRunningWhenTheTankIsSwitchedOffEndsWithTheReset) {
  build_world();
  rb::GameObject& t = spawn(1, Vec3(0), 0);
  step();
  movement(t).speed_up();
  step_seconds(1);
  t.set_active(false);  // the round loop's reset between rounds
  t.set_active(true);
  EXPECT_FALSE(movement(t).speed_upper);
  EXPECT_FLOAT_EQ(movement(t).m_Speed, 12);
  EXPECT_FLOAT_EQ(shooting(t).m_MinLaunchForce, 15);
}

TEST_F(TankTest, TanksThatMeetPushEachOtherApartWithSparks) {
  build_world();
  rb::GameObject& a = spawn(1, Vec3(0, 0, -2), 0);
  rb::GameObject& b = spawn(2, Vec3(0, 0, 2), 180);
  step();
  // Both drive straight at each other.
  joy[0]->hold(rb::Vec2(0, 1));
  joy[1]->hold(rb::Vec2(0, 1));
  int sparks = 0;
  for (int i = 0; i < 40 && sparks == 0; ++i) {
    step();
    sparks = count_named("TankContact(Clone)");
  }
  EXPECT_EQ(sparks, 2);  // one per tank: each pushes itself away
  joy[0]->hold(rb::Vec2(0, 0));
  joy[1]->hold(rb::Vec2(0, 0));
  step(3);
  const float gap = b.transform().position().z - a.transform().position().z;
  EXPECT_GT(gap, 2.1f);  // no deeper than touching: they were pushed back
  step_seconds(1.1);
  EXPECT_EQ(count_named("TankContact(Clone)"), 0);
}

TEST_F(TankTest, SwitchingMovementOffFreezesTheBody) {
  build_world();
  rb::GameObject& t = spawn(1, Vec3(0), 0);
  step();
  auto* body = t.get_component<rb::Rigidbody>();
  movement(t).set_enabled(false);
  EXPECT_TRUE(body->is_kinematic());
  joy[0]->hold(rb::Vec2(0, 1));
  step_seconds(0.5);
  EXPECT_LT(glm::length(t.transform().position()), 1e-3f);
  movement(t).set_enabled(true);
  EXPECT_FALSE(body->is_kinematic());
}

// A public entry point nothing in the game calls: one debug line, no effect.
TEST_F(TankTest, GetRenderWritesOnlyItsDebugLine) {
  rb::GameObject& t = spawn(1, rb::Vec3(0));
  step();
  const rb::Vec3 before = t.transform().position();
  const rb::LogLevel was = rb::log::level();
  rb::log::set_level(rb::LogLevel::Debug);
  rb::log::capture(true);
  movement(t).get_render();
  const std::string lines = rb::log::captured();
  rb::log::capture(false);
  rb::log::set_level(was);
  EXPECT_NE(lines.find("Time : 5"), std::string::npos) << lines;
  EXPECT_EQ(t.transform().position(), before);
}

}  // namespace
}  // namespace rbtest
