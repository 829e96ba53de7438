// The autopilot at the controls of real tanks: it has to find its way with
// the real driving (always full speed while turning) and kill with real shells.
#include <gtest/gtest.h>

#include "autopilot/Autopilot.h"
#include "content/templates/HeartTemplate.h"
#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "tank/TankFixture.h"

namespace rbtest {
namespace {

using rb::Vec3;

class AutopilotTank : public TankTest {
 protected:
  Autopilot& pilot_for(rb::GameObject& me, rb::GameObject& target, int player = 1) {
    auto& pilot = rb::GameObject::create("Autopilot").add_component<Autopilot>();
    pilot.player_number = player;  // its stick and button come from the scene's controls
    pilot.tank = &me;
    pilot.target = &target;
    return pilot;
  }
  // Steps until `player`'s tank is destroyed or the time is up; true if destroyed.
  bool step_until_destroyed(int player, double seconds) {
    const double end = rb::Time::unscaled_time() + seconds;
    while (rb::Time::unscaled_time() < end) {
      step();
      for (const auto& e : events("tank_destroyed"))
        if (e["player"] == player) return true;
    }
    return false;
  }
};

TEST_F(AutopilotTank, FindsItsWayRoundAWallAndDestroysATankStandingBehindIt) {
  build_world();
  // A long wall across the field, open at both ends, and the target behind it.
  add_block(Vec3(0, 1, 0), Vec3(16, 2, 1), rb::Layers::kWall);
  rb::GameObject& me = spawn(1, Vec3(0, 0, -10), 0);
  rb::GameObject& target = spawn(2, Vec3(0, 0, 10), 180);
  Autopilot& pilot = pilot_for(me, target);
  step(2);
  EXPECT_FALSE(pilot.sees_target());
  EXPECT_TRUE(step_until_destroyed(2, 30)) << "the target still has " << health(target).m_CurrentHealth;
  EXPECT_TRUE(health(me).m_CurrentHealth > 0) << "it shot itself";
}

TEST_F(AutopilotTank, LearnsToSteerWithReversedControls) {
  build_world();
  rb::GameObject& me = spawn(1, Vec3(0, 0, 0), 0);
  // Off to the right: it has to turn a quarter round to shoot.
  rb::GameObject& target = spawn(2, Vec3(18, 0, 0), 270);
  movement(me).max_drunk_time = 60;
  movement(me).drunk_time = 60;
  step();
  movement(me).drunk_mode = true;
  Autopilot& pilot = pilot_for(me, target);
  EXPECT_TRUE(step_until_destroyed(2, 20)) << "the target still has " << health(target).m_CurrentHealth;
  EXPECT_TRUE(movement(me).drunk_mode);
  (void)pilot;
}

// Hurt, it fetches a heart that lies nearer to it than to the other tank;
// at full health it leaves the heart where it is.
TEST_F(AutopilotTank, FetchesAHeartOnlyWhenHurt) {
  for (bool hurt : {true, false}) {
    SCOPED_TRACE(hurt ? "hurt" : "at full health");
    rb::Engine::reset();
    rb::Store::open_in_memory();
    rb::EventLog::capture(true);
    build_world();
    // The target hides behind a wall, so there is nothing to shoot meanwhile.
    add_block(Vec3(0, 1, 6), Vec3(40, 2, 1), rb::Layers::kWall);
    rb::GameObject& me = spawn(1, Vec3(0, 0, -10), 0);
    rb::GameObject& target = spawn(2, Vec3(0, 0, 14), 180);
    pilot_for(me, target);
    step();
    if (hurt) health(me).m_CurrentHealth = 4;
    rb::GameObject& heart = content::templates::heart().instantiate();
    heart.transform().set_position(Vec3(8, 0, -12));
    step_seconds(4);
    EXPECT_EQ(events("heart_taken").size(), hurt ? 1u : 0u);
  }
}

}  // namespace
}  // namespace rbtest
