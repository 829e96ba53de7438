/*
 * Drives boxes by a position move in each physics step and checks that they stop at walls, slide
 * along them and push other bodies. The driver component asks for the move from inside the step,
 * so a test only attaches it, runs steps and reads the placements.
 */
#include <cmath>
#include <functional>

#include "physics/PhysicsFixture.h"

using namespace rb;

namespace {
using MoveTest = rbtest::PhysicsTest;

// Drives its body forward by position moves, the way a tank does.
struct Driver : Component {
  Rigidbody* body = nullptr;
  Vec3 velocity{0};
  void on_physics_step() override {
    // The target is one step ahead of where the body really is, so distance lost against a wall is
    // not saved up and made good later.
    body->move_position(body->position() + velocity * Time::delta_time());
  }
};

Driver& drive(Rigidbody& b, Vec3 v) {
  auto& d = b.game_object().add_component<Driver>();
  d.body = &b;
  d.velocity = v;
  return d;
}
}  // namespace

TEST_F(MoveTest, DrivingIntoAWallStopsWithoutTunnellingOrJitter) {
  // Speeds from a normal tank to one far faster than any in the game; the
  // wall is thinner than the fastest step.
  for (float speed : {12.0f, 24.0f, 60.0f, 150.0f}) {
    SCOPED_TRACE(speed);
    Engine::reset();
    wall("wall", Vec3(5, 0.5f, 0), Vec3(0.5f, 2, 10));
    Rigidbody& tank = box_body("tank", Vec3(0, 0.5f, 0), Vec3(1.5f, 1, 1.5f), 5);
    tank.set_constraints(84);
    drive(tank, Vec3(speed, 0, 0));
    steps(100);
    const float x = tank.transform().position().x;
    // The wall's face is at 5 - 0.25 = 4.75 and the tank's half width is 0.75, so it should rest
    // at 4.0. At 150 one step is 3 units, six times the wall's thickness.
    EXPECT_LE(x, 4.75f - 0.75f + 1e-3f) << "stopped at the wall's face";
    EXPECT_GT(x, 4.75f - 0.75f - 0.05f);
    std::vector<float> xs;
    for (int i = 0; i < 20; ++i) {
      steps();
      xs.push_back(tank.transform().position().x);
    }
    for (float v : xs) EXPECT_NEAR(v, x, 1e-3f) << "no jitter against the wall";
  }
}

TEST_F(MoveTest, ADiagonalDriveSlidesAlongTheWall) {
  wall("wall", Vec3(3, 0.5f, 0), Vec3(1, 2, 40));
  Rigidbody& tank = box_body("tank", Vec3(0, 0.5f, 0), Vec3(1, 1, 1), 5);
  tank.set_constraints(84);
  drive(tank, Vec3(8, 0, 8));
  steps(50);  // one second
  const Vec3 p = tank.transform().position();
  EXPECT_NEAR(p.x, 2.0f, 0.02f);
  // Free driving would reach z = 8 in this second, so a wall that also slowed the slide would show
  // here.
  EXPECT_GT(p.z, 7.5f) << "the wall takes only the speed into it";
  EXPECT_NEAR(tank.velocity().z, 8.0f, 0.1f) << "velocity reads the drive";
}

TEST_F(MoveTest, PositionMovesPushOtherBodies) {
  Rigidbody& tank = box_body("tank", Vec3(0, 0.5f, 0), Vec3(1), 5);
  tank.set_constraints(84);
  Rigidbody& crate = box_body("crate", Vec3(2, 0.5f, 0), Vec3(1), 1);
  crate.set_constraints(84);
  drive(tank, Vec3(6, 0, 0));
  steps(50);
  // The crate gets no drive of its own, so whatever distance it covers comes from the tank's push.
  EXPECT_GT(crate.transform().position().x, 4.0f);
  EXPECT_GT(tank.transform().position().x, 3.0f);
}
