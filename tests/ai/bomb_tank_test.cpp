// The two behaviours a computer tank's brain carries besides its states: the
// bomb tank's blink, and the push-back (and, for a bomb, the blast) when it
// runs into a tank.
#include <cmath>

#include "ai/StateController.h"
#include "common/CameraShake.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "tank/TankFixture.h"

namespace rbtest {
namespace {

using rb::Vec3;

class BombTank : public TankTest {
 protected:
  rb::Transform* camera = nullptr;

  void SetUp() override {
    TankTest::SetUp();
    build_world();
    rb::BuildScope scope;
    auto& cam = rb::GameObject::create("Main Camera");
    cam.set_tag("MainCamera");
    cam.add_component<rb::Camera>();
    cam.add_component<CameraShake>();
    camera = &cam.transform();
  }
  StateController& computer(Vec3 at, bool bomb, float yaw = 0) {
    rb::GameObject& t = spawn(2, at, yaw);
    t.set_name("AITankChaser(Clone)");
    auto& brain = t.add_component<StateController>();
    brain.bomb_tank = bomb;
    brain.orginal_color = rb::Color(0, 0, 1, 1);
    return brain;
  }
  static rb::Color painted(StateController& s) {
    return s.game_object().get_component_in_children<rb::MeshRenderer>()->material()->color;
  }
};

TEST_F(BombTank, BlinksInHalfSecondCyclesOfAtMostFourFlipsEvenWhileSwitchedOff) {
  StateController& bomb = computer(Vec3(0), true);
  ASSERT_FALSE(bomb.aiActive);
  step();
  const rb::Color red(1, 0, 0, 1), own(0, 0, 1, 1);
  int flips = 0, cycles = 0, most_flips = 0;
  rb::Color last = painted(bomb);
  // The cycle's own clock: it runs down by the frame time, and the frame
  // after it has run out resets it (and paints the own colour).
  float left = 0.5f - 1.0f / 60;
  for (int i = 0; i < 60 * 3; ++i) {
    step();
    const rb::Color now = painted(bomb);
    EXPECT_TRUE(now == red || now == own);
    if (left > 0) {
      left -= 1.0f / 60;
      if (now != last) ++flips;
    } else {
      EXPECT_EQ(now, own) << "a reset frame";
      left = 0.5f;
      most_flips = std::max(most_flips, flips);
      flips = 0;
      ++cycles;
    }
    last = now;
  }
  EXPECT_GE(cycles, 5);
  EXPECT_GT(most_flips, 1) << "it does blink";
  EXPECT_LE(most_flips, 4);
}

TEST_F(BombTank, EachCycleEndsInTheOwnColour) {
  StateController& bomb = computer(Vec3(0), true);
  step();
  // One frame of 0.6 s runs a cycle out at once; the next frame resets it.
  step(1, 0.3);
  step(1, 0.3);
  step();
  EXPECT_EQ(painted(bomb), rb::Color(0, 0, 1, 1));
}

TEST_F(BombTank, RammingPlayerOneHurtsBothAndShakesTheCameraThenPartsThem) {
  rb::GameObject& player = spawn(1, Vec3(0, 0, 2.0f), 180);  // overlapping the bomb's nose
  StateController& bomb = computer(Vec3(0), true);
  step();
  const float player_before = health(player).m_CurrentHealth;
  const float bomb_before = health(bomb.game_object()).m_CurrentHealth;
  const Vec3 rest = camera->local_position();
  step(3);
  EXPECT_FLOAT_EQ(health(player).m_CurrentHealth, player_before - 2);
  EXPECT_FLOAT_EQ(health(bomb.game_object()).m_CurrentHealth, bomb_before - 1);
  EXPECT_TRUE(health(bomb.game_object()).bomb_tank);
  EXPECT_LT(bomb.game_object().get_component<rb::Rigidbody>()->velocity().z, -0.5f) << "pushed back, away";
  step_seconds(0.3);
  EXPECT_NE(camera->local_position(), rest) << "the ram's own long shake outlasts a hit's";
  EXPECT_EQ(events("bomb_hit").size(), 1u);
}

TEST_F(BombTank, TouchingAnotherComputerTankOnlyPushesBack) {
  struct Case {
    const char* what;
    bool bomb;
  } cases[] = {{"a bomb", true}, {"an ordinary computer tank", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rb::Engine::reset();
    rb::Store::open_in_memory();
    SetUp();
    StateController& other = computer(Vec3(0, 0, 2.0f), false, 180);
    StateController& me = computer(Vec3(0), c.bomb);
    step();
    const float health_before = health(me.game_object()).m_CurrentHealth;
    step(3);
    EXPECT_FLOAT_EQ(health(me.game_object()).m_CurrentHealth, health_before);
    EXPECT_FLOAT_EQ(health(other.game_object()).m_CurrentHealth, 12);
    EXPECT_LT(me.game_object().get_component<rb::Rigidbody>()->velocity().z, -0.5f);
    EXPECT_GT(other.game_object().get_component<rb::Rigidbody>()->velocity().z, 0.5f);
  }
}

}  // namespace
}  // namespace rbtest
