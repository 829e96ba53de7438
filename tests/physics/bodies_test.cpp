/*
 * Checks how rigid bodies answer to forces, constraints, placement, deactivation and bad input.
 * Tests build bodies with the fixture's helpers, run whole 0.02 s steps and compare the result
 * with values worked out by hand from mass, step and distance. Some checks are made with no step
 * in between, to show that a change takes effect at once.
 */
#include <cmath>
#include <functional>

#include "physics/PhysicsFixture.h"

using namespace rb;

namespace {
using BodyTest = rbtest::PhysicsTest;

// Runs a test's code from inside the physics step. Calling an empty std::function throws, hence
// the check. What fn captures by reference must outlive the steps.
struct StepHook : Component {
  std::function<void()> fn;
  void on_physics_step() override {
    if (fn) fn();
  }
};
}  // namespace

TEST_F(BodyTest, ForceActsOverTheNextStepThenClearsImpulseAtOnce) {
  Rigidbody& b = box_body("b", Vec3(0), Vec3(1), 2.0f);
  auto& hook = b.game_object().add_component<StepHook>();
  int calls = 0;
  hook.fn = [&] {
    // Only the first step adds the force, so any later gain in speed would mean it had not been
    // cleared.
    if (calls++ == 0) b.add_force(Vec3(100, 0, 0));
  };
  steps();
  // 100 x 0.02 / 2 = 1: a force added in the hook already acts in that same step.
  EXPECT_NEAR(b.velocity().x, 100 * 0.02f / 2.0f, 1e-4f);
  steps(3);
  EXPECT_NEAR(b.velocity().x, 1.0f, 1e-4f) << "the force is cleared after its step";

  b.add_force(Vec3(0, 0, 4), ForceMode::Impulse);
  // 4 / 2 = 2, as an impulse is divided by the mass. The velocity change below is not, so it adds
  // its full 1 and gives 3.
  EXPECT_NEAR(b.velocity().z, 2.0f, 1e-4f) << "an impulse changes the velocity at once";
  b.add_force(Vec3(0, 0, 1), ForceMode::VelocityChange);
  EXPECT_NEAR(b.velocity().z, 3.0f, 1e-4f);
}

TEST_F(BodyTest, DragAndGravity) {
  Rigidbody& falling = box_body("falling", Vec3(0, 10, 0));
  falling.set_use_gravity(true);
  Rigidbody& floating = box_body("floating", Vec3(5, 10, 0));
  Rigidbody& slowed = box_body("slowed", Vec3(10, 10, 0));
  slowed.set_drag(5);
  slowed.set_velocity(Vec3(10, 0, 0));
  // 50 steps of 0.02 s make one second, so the falling body gains about 9.81 and drops about 5
  // units.
  steps(50);
  EXPECT_NEAR(falling.velocity().y, -9.81f, 0.05f);
  EXPECT_LT(falling.transform().position().y, 6.0f);
  EXPECT_FLOAT_EQ(floating.transform().position().y, 10.0f);
  // Speed falls by drag x step each step: 10 x 0.9^50.
  EXPECT_NEAR(slowed.velocity().x, 10 * std::pow(0.9f, 50.0f), 0.01f);
}

TEST_F(BodyTest, Flags84KeepAPushedBodyLevelAndAtItsHeight) {
  Rigidbody& tank = box_body("tank", Vec3(0, 0.5f, 0), Vec3(1.5f, 1, 2), 5);
  tank.set_use_gravity(true);
  tank.set_constraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX |
                       RigidbodyConstraints::FreezeRotationZ);
  EXPECT_EQ(tank.constraints(), 84u);
  // Hit low and off-centre by a fast heavy ball, and blasted from below.
  Rigidbody& hit = ball("ball", Vec3(-3, 0.1f, 0.7f), 0.3f, 0.5f);
  hit.set_mass(10);
  hit.set_velocity(Vec3(20, 0, 0));
  // The centre is below the tank and off to one side, so the blast both lifts and tips it. The
  // constraints have to cancel both.
  tank.add_explosion_force(3000, Vec3(0.5f, -1, 0.5f), 5);
  steps(60);
  const Vec3 p = tank.transform().position();
  EXPECT_FLOAT_EQ(p.y, 0.5f);
  // Guards against passing because the tank never moved: x and z are left free.
  EXPECT_GT(std::abs(p.x) + std::abs(p.z), 0.5f) << "it was pushed";
  const Vec3 up = tank.transform().up();
  EXPECT_NEAR(up.y, 1.0f, 1e-4f) << "no pitch or roll";
  EXPECT_FLOAT_EQ(tank.velocity().y, 0.0f);
}

TEST_F(BodyTest, ExplosionPushesNearBodiesHarderThanFarOnes) {
  Rigidbody& near = box_body("near", Vec3(1, 0, 0), Vec3(0.5f));
  Rigidbody& far = box_body("far", Vec3(0, 0, -3), Vec3(0.5f));
  Rigidbody& out = box_body("out", Vec3(6, 0, 0), Vec3(0.5f));
  // With mass 1 the velocity equals the impulse. Distance is taken to the body's centre: near is 1
  // away, 1 - 1/5 = 0.8; far is 3 away, 1 - 3/5 = 0.4; out is 6 away, past the radius of 5.
  for (Rigidbody* b : {&near, &far, &out}) b->add_explosion_force(100, Vec3(0), 5, 0, ForceMode::Impulse);
  // Away from the centre, scaled by 1 - distance / radius.
  EXPECT_NEAR(near.velocity().x, 100 * 0.8f, 1e-3f);
  EXPECT_NEAR(far.velocity().z, -100 * 0.4f, 1e-3f);
  EXPECT_EQ(out.velocity(), Vec3(0)) << "nothing beyond the radius";
  EXPECT_GT(glm::length(near.velocity()), glm::length(far.velocity()));
}

TEST_F(BodyTest, KinematicBodiesMoveOnlyByPlacementAndPushOthers) {
  Rigidbody& pusher = box_body("pusher", Vec3(0), Vec3(1));
  pusher.set_is_kinematic(true);
  Rigidbody& pushed = box_body("pushed", Vec3(1.2f, 0, 0), Vec3(1));
  pusher.add_force(Vec3(1000, 0, 0));
  for (int i = 1; i <= 20; ++i) {
    // A new target before each step, 0.05 further on, ending at 20 x 0.05 = 1.
    pusher.move_position(Vec3(0.05f * i, 0, 0));
    steps();
  }
  EXPECT_NEAR(pusher.transform().position().x, 1.0f, 1e-4f) << "forces do not move it; moves do";
  // The pusher's front face ends at 1.5, so a box of half width 0.5 in front of it is centred near
  // 2. The 0.1 allows for slight overlap.
  EXPECT_GT(pushed.transform().position().x, 1.9f) << "it pushed the other body along";
}

TEST_F(BodyTest, BodyOnAnInactiveObjectLeavesTheWorldAndComesBack) {
  Rigidbody& b = box_body("b", Vec3(0), Vec3(1));
  b.set_velocity(Vec3(3, 0, 0));
  steps();
  ASSERT_TRUE(b.in_world());
  b.game_object().set_active(false);
  EXPECT_FALSE(b.in_world());
  EXPECT_FALSE(b.game_object().get_component<Collider>()->in_world());
  // Read after deactivation, so the ray is aimed at where the body was left and the ten steps must
  // not change it.
  const float x = b.transform().position().x;
  EXPECT_FALSE(Physics::raycast(Vec3(x, 5, 0), Vec3(0, -1, 0))) << "nothing to hit while it is away";
  steps(10);
  EXPECT_FLOAT_EQ(b.transform().position().x, x);
  b.game_object().set_active(true);
  steps();
  EXPECT_TRUE(b.in_world());
  EXPECT_NEAR(b.velocity().x, 3.0f, 1e-3f) << "velocity kept across the absence";
  EXPECT_TRUE(Physics::raycast(Vec3(b.transform().position().x, 5, 0), Vec3(0, -1, 0)));
}

TEST_F(BodyTest, TransformWritesMoveBodiesAndChildColliders) {
  Rigidbody& b = box_body("b", Vec3(0), Vec3(1));
  auto& child = GameObject::create("turret", &b.transform());
  child.transform().set_local_position(Vec3(0, 1, 0));
  child.add_component<SphereCollider>(0.5f);
  steps();
  b.transform().set_position(Vec3(10, 0, 0));
  // The child was placed before its parent moved and grew, so its collider has to follow both
  // changes.
  b.transform().set_local_scale(Vec3(2));
  RaycastHit hit;
  // Cast with no step in between: queries must see transform writes straight away.
  ASSERT_TRUE(Physics::raycast(Vec3(10, 10, 0), Vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.collider, child.get_component<Collider>());
  // The child has no Rigidbody of its own, so the hit reports the parent's.
  EXPECT_EQ(hit.rigidbody, &b);
  EXPECT_EQ(hit.body_object(), &b.game_object());
  // Local height 1 x 2 = 2, plus radius 0.5 x 2 = 1, gives 3. The parent's box tops out at 1, so
  // the ray meets the child first.
  EXPECT_NEAR(hit.point.y, 3.0f, 1e-3f) << "child at 2 units up, radius scaled to 1";
}

TEST_F(BodyTest, BadValuesAreLoggedAndIgnored) {
  log::capture(true);
  Rigidbody& b = box_body("b", Vec3(0), Vec3(1));
  const float nan = std::nanf("");
  b.add_force(Vec3(nan, 0, 0));
  b.move_position(Vec3(0, std::numeric_limits<float>::infinity(), 0));
  b.set_velocity(Vec3(nan));
  b.set_mass(-1);
  auto& o = GameObject::create("flat");
  o.transform().set_position(Vec3(10, 0, 0));
  // One good, one zero and one negative side: only the bad ones are replaced, and the collider
  // still joins the world.
  auto& box = o.add_component<BoxCollider>(Vec3(2, 0, -1));
  steps(3);
  const std::string lines = log::captured();
  log::capture(false);
  // NaN equals nothing, itself included, so these comparisons also fail if one got through.
  EXPECT_EQ(b.transform().position(), Vec3(0));
  EXPECT_EQ(b.velocity(), Vec3(0));
  EXPECT_FLOAT_EQ(b.mass(), 1.0f);
  EXPECT_NE(lines.find("non-finite force"), std::string::npos);
  EXPECT_NE(lines.find("mass -1"), std::string::npos);
  EXPECT_NE(lines.find("box size"), std::string::npos);
  EXPECT_GT(box.size().y, 0.0f);
  EXPECT_GT(box.size().z, 0.0f);
  EXPECT_FLOAT_EQ(box.size().x, 2.0f);
  EXPECT_TRUE(box.in_world());
}

TEST_F(BodyTest, ARunRepeatsExactly) {
  // The same scene stepped twice ends in the same place to the last bit.
  auto run = [] {
    // Clears the previous run's objects, which would otherwise collide with the new ones.
    Engine::reset();
    wall("left", Vec3(-4, 0, 0), Vec3(1, 4, 20), 1);
    wall("right", Vec3(4, 0, 0), Vec3(1, 4, 20), 1);
    wall("back", Vec3(0, 0, 6), Vec3(10, 4, 1), 1);
    std::vector<Rigidbody*> balls;
    for (int i = 0; i < 12; ++i) {
      // Neighbours start about 0.58 apart, more than the 0.4 diameter, so no two overlap at the
      // outset.
      Rigidbody& b = ball("b" + std::to_string(i), Vec3(-3 + 0.5f * i, 0, -2 + 0.3f * i), 0.2f);
      // Varied directions from a fixed formula, the same in both runs, where random numbers would
      // need a seed.
      b.set_velocity(Vec3(std::sin(i * 1.7f), 0, std::cos(i * 1.3f)) * 14.0f);
      balls.push_back(&b);
    }
    steps(200);
    std::vector<Vec3> out;
    // Positions are copied out because the next run's reset leaves the body pointers unusable.
    for (Rigidbody* b : balls) out.push_back(b->transform().position());
    return out;
  };
  const std::vector<Vec3> first = run();
  const std::vector<Vec3> second = run();
  ASSERT_EQ(first.size(), second.size());
  // Exact equality on purpose: a tolerance would hide small differences between runs.
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
}
