// The autopilot in a small scene: its tank, a target tank and a few walls,
// with a stick and a fire button it holds like a person would.
#include <gtest/gtest.h>

#include <cmath>

#include "autopilot/Autopilot.h"
#include "controls/Joystick.h"
#include "controls/press_controller.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "support/EngineFixture.h"
#include "tank/TankMovement.h"

namespace {

using rb::Vec2;
using rb::Vec3;

float wrap(float a) {
  a = std::fmod(a, 360.0f);
  return a < 0 ? a + 360.0f : a;
}

TEST(AutopilotStick, EveryHeadingHasAStickPositionThatTheTankTurnsTo) {
  for (float yaw : {0.0f, 0.5f, 45.0f, 89.9f, 90.0f, 90.1f, 135.0f, 179.5f, 180.0f, 180.5f, 225.0f, 269.95f,
                    270.0f, 270.05f, 315.0f, 359.9f, 360.0f, -90.0f, 450.0f}) {
    SCOPED_TRACE(yaw);
    const Vec2 s = Autopilot::stick_for_heading(yaw);
    EXPECT_LE(glm::length(s), 1.0f + 1e-5f);
    // A zero axis would keep the old heading instead of turning.
    EXPECT_NE(s.x, 0.0f);
    EXPECT_NE(s.y, 0.0f);
    const float got = Complete::TankMovement::stick_heading(s.x, s.y, -1.0f);
    EXPECT_NEAR(std::fabs(rb::delta_angle(got, wrap(yaw))), 0.0f, 0.2f) << "heads " << got;
  }
}

TEST(AutopilotStick, HeadingOfFollowsTheWorldsYaw) {
  EXPECT_NEAR(Autopilot::heading_of({0, 0, 1}), 0.0f, 1e-4f);
  EXPECT_NEAR(Autopilot::heading_of({1, 0, 0}), 90.0f, 1e-4f);
  EXPECT_NEAR(Autopilot::heading_of({0, 0, -1}), 180.0f, 1e-4f);
  EXPECT_NEAR(Autopilot::heading_of({-1, 0, 0}), 270.0f, 1e-4f);
}

class AutopilotScene : public rbtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    rb::GameObject::create("Ground").add_component<rb::BoxCollider>(Vec3(80, 1, 80), Vec3(0, -0.5f, 0));
    me = &make_tank("Me", {0, 0, 0}, 0);
    foe = &make_tank("Foe", {0, 0, 12}, 180);
    auto& pad = rb::GameObject::create("Pad");
    stick = &pad.add_component<Joystick>();
    button = &rb::GameObject::create("Fire").add_component<press_controller>();
    auto& bot = rb::GameObject::create("Bot");
    pilot = &bot.add_component<Autopilot>();
    pilot->tank = me;
    pilot->target = foe;
    pilot->joystick = stick;
    pilot->fire_button = button;
    pilot->reaction_time = 0;  // the geometry alone decides in these scenes
  }

  static rb::GameObject& make_tank(const char* name, Vec3 at, float yaw) {
    auto& t = rb::GameObject::create(name);
    t.set_layer(rb::Layers::kPlayers);
    t.transform().set_position(at);
    t.transform().set_euler_angles({0, yaw, 0});
    auto& body = t.add_component<rb::Rigidbody>();
    body.set_is_kinematic(true);
    body.set_use_gravity(false);
    t.add_component<rb::BoxCollider>(Vec3(1.6f, 1.2f, 2.0f), Vec3(0, 0.6f, 0));
    auto& gun = rb::GameObject::create("FirePoint", &t.transform());
    gun.transform().set_local_position({0, 0.8f, 1.4f});
    return t;
  }

  static rb::GameObject& wall(Vec3 centre, Vec3 size) {
    auto& w = rb::GameObject::create("Wall");
    w.set_layer(rb::Layers::kWall);
    w.transform().set_position(centre);
    w.add_component<rb::BoxCollider>(size);
    return w;
  }

  // The heading the tank would turn to for the stick as the pilot holds it.
  float stick_heading() const {
    return Complete::TankMovement::stick_heading(stick->Horizontal, stick->Vertical, -1.0f);
  }

  rb::GameObject* me = nullptr;
  rb::GameObject* foe = nullptr;
  Joystick* stick = nullptr;
  press_controller* button = nullptr;
  Autopilot* pilot = nullptr;
};

TEST_F(AutopilotScene, StandsAndFiresAtATargetStraightAhead) {
  step(2);
  EXPECT_TRUE(pilot->sees_target());
  EXPECT_TRUE(button->pressed);
  EXPECT_EQ(stick->Horizontal, 0.0f);
  EXPECT_EQ(stick->Vertical, 0.0f);
}

TEST_F(AutopilotScene, TakesAMomentToReactBeforeItPresses) {
  pilot->reaction_time = 0.15f;
  step(2);
  // Lined up: it stands still at once, but does not press yet.
  EXPECT_EQ(stick->Horizontal, 0.0f);
  EXPECT_FALSE(button->pressed);
  rbtest::EngineTest::step_seconds(0.15);
  EXPECT_TRUE(button->pressed);
}

TEST_F(AutopilotScene, LooksPastAShellInFlightButNotPastAWall) {
  // A loose shell between the tanks moves on; a wall stays.
  auto& shell = rb::GameObject::create("Shell");
  shell.transform().set_position({0, 0.8f, 6});
  auto& body = shell.add_component<rb::Rigidbody>();
  body.set_use_gravity(false);
  shell.add_component<rb::SphereCollider>(0.3f);
  step(2);
  EXPECT_TRUE(pilot->sees_target());
  EXPECT_TRUE(button->pressed);

  wall({0, 1, 8}, {4, 2, 1});
  step(2);
  EXPECT_FALSE(pilot->sees_target());
  EXPECT_FALSE(button->pressed);
}

TEST_F(AutopilotScene, MovesAsideWhenItsShotsDoNotHurt) {
  // The target here has no health to lose, so no shot ever counts.
  step(2);
  ASSERT_TRUE(button->pressed);
  EXPECT_EQ(stick->Horizontal, 0.0f);
  rbtest::EngineTest::step_seconds(pilot->standoff_time + 0.1);
  // Now driving off square to the line of fire, to the left or the right.
  const float h = stick_heading();
  EXPECT_NE(stick->Horizontal, 0.0f);
  EXPECT_GT(std::fabs(rb::delta_angle(0.0f, h)), 60.0f) << h;
}

TEST_F(AutopilotScene, TurnsTowardsATargetOffToTheSideWithoutFiring) {
  foe->transform().set_position({10, 0, 0});  // at yaw 90, a right turn
  step(2);
  EXPECT_TRUE(pilot->sees_target());
  EXPECT_FALSE(button->pressed);
  // Pointed past the target's bearing, in the direction of the turn.
  const float h = stick_heading();
  EXPECT_GT(h, 90.0f);
  EXPECT_LT(h, 180.0f);
}

TEST_F(AutopilotScene, AWallInTheWayHidesTheTargetAndTheWayLeadsRoundIt) {
  wall({0, 1, 6}, {10, 2, 1});  // from x -5 to 5, between the tanks
  step(2);
  EXPECT_FALSE(pilot->sees_target());
  EXPECT_FALSE(button->pressed);
  const auto& path = pilot->path();
  ASSERT_GE(path.size(), 2u);
  bool passes_an_end = false;
  for (const Vec3& p : path) {
    // Never through the wall, and clear of it by the tank's size.
    EXPECT_FALSE(std::fabs(p.x) < 5.5f && std::fabs(p.z - 6) < 1.0f) << p.x << "," << p.z;
    if (std::fabs(p.z - 6) < 0.6f && std::fabs(p.x) > 5.5f) passes_an_end = true;
  }
  EXPECT_TRUE(passes_an_end);
  EXPECT_NEAR(path.back().z, 12.0f, 1.0f);
  // The stick heads for one end of the wall, not straight through it.
  const float h = stick_heading();
  EXPECT_GT(std::fabs(rb::delta_angle(h, 0.0f)), 20.0f);
}

TEST_F(AutopilotScene, NoWayThroughAClosedBoxGivesNoPath) {
  // The target sealed in a box of walls.
  wall({0, 1, 9}, {8, 2, 1});
  wall({0, 1, 15}, {8, 2, 1});
  wall({-3.5f, 1, 12}, {1, 2, 7});
  wall({3.5f, 1, 12}, {1, 2, 7});
  step(2);
  EXPECT_FALSE(pilot->sees_target());
  EXPECT_TRUE(pilot->path().empty());
}

struct BankCase {
  const char* name;
  int bounces;
  Vec3 foe;
  bool fires;
};

class AutopilotBank : public AutopilotScene, public ::testing::WithParamInterface<BankCase> {};

TEST_P(AutopilotBank, FiresOffAWallOnlyWhenTheBounceReachesTheTarget) {
  const BankCase& c = GetParam();
  // The tank looks at a wall 45 degrees to its right; a shell off it turns
  // left, back across the tank's forward line.
  me->transform().set_euler_angles({0, 45, 0});
  wall({6.5f, 1, 0}, {1, 2, 40});
  // A wall that hides the target from a straight shot along the forward line.
  foe->transform().set_position(c.foe);
  pilot->bounces = c.bounces;
  step(2);
  EXPECT_EQ(pilot->wants_to_fire(), c.fires);
  EXPECT_EQ(button->pressed, c.fires);
}

// The shell leaves the fire point at about (1, 1), meets the wall's face at
// x = 6 - 0.3 near z = 5.7, then heads along (-1, 0, 1).
INSTANTIATE_TEST_SUITE_P(Cases, AutopilotBank,
                         ::testing::Values(BankCase{"bounce_hits", 1, {0.5f, 0, 11.0f}, true},
                                           BankCase{"no_bounce_allowed", 0, {0.5f, 0, 11.0f}, false},
                                           BankCase{"bounce_misses", 1, {-4.0f, 0, 4.0f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AutopilotScene, BacksOffWhenDrivingGetsItNowhere) {
  wall({0, 1, 6}, {10, 2, 1});
  // The tank in this scene never moves, so it can only be stuck.
  step(1);
  EXPECT_GT(stick->Vertical, -0.999f);
  rbtest::EngineTest::step_seconds(pilot->stuck_window + 0.05);
  EXPECT_FLOAT_EQ(stick->Horizontal, 0.0f);
  EXPECT_FLOAT_EQ(stick->Vertical, -1.0f);
  // And afterwards drives on again.
  rbtest::EngineTest::step_seconds(pilot->reverse_time + 0.05);
  EXPECT_NE(stick->Horizontal, 0.0f);
}

TEST_F(AutopilotScene, LetsGoWhenItsTankLeavesTheRound) {
  step(2);
  ASSERT_TRUE(button->pressed);
  me->set_active(false);
  step(1);
  EXPECT_FALSE(button->pressed);
  EXPECT_EQ(stick->Horizontal, 0.0f);
  EXPECT_EQ(stick->Vertical, 0.0f);
}

TEST_F(AutopilotScene, LeavesAPersonsPressAlone) {
  wall({0, 1, 6}, {10, 2, 1});  // nothing to shoot at
  button->pressed = true;       // someone holds the button
  step(2);
  EXPECT_FALSE(pilot->wants_to_fire());
  EXPECT_TRUE(button->pressed);
}

}  // namespace
