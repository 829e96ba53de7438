#pragma once
// A small arena for tank tests: flat ground, the touch controls the tanks
// read (a held joystick and a fire button per player), the shot container,
// and tanks copied from the real template.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/templates/Templates.h"
#include "controls/Joystick.h"
#include "controls/mobile_controller.h"
#include "controls/press_controller.h"
#include "platform/core/EventLog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "support/EngineFixture.h"
#include "tank/TankHealth.h"
#include "tank/TankMovement.h"
#include "tank/TankShooting.h"

namespace rbtest {

class TankTest : public EngineTest {
 protected:
  Joystick* joy[2] = {};
  press_controller* fire[2] = {};
  rb::GameObject* bullets = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    rb::Random::seed(7);
    rb::EventLog::capture(true);
  }
  void TearDown() override {
    rb::EventLog::capture(false);
    EngineTest::TearDown();
  }

  // Ground, controls and the shot container; call before any tank.
  void build_world();
  // A wall (layer "Wall") or a shell stopper (layer "ball_limit"): a static box.
  rb::GameObject& add_block(rb::Vec3 centre, rb::Vec3 size, int layer);

  // A tank of the template for `player`, set up as the match sets it up,
  // and registered as GameManager::p1 / p2.
  rb::GameObject& spawn(int player, rb::Vec3 at, float yaw = 0);

  static Complete::TankMovement& movement(rb::GameObject& t) { return *t.get_component<Complete::TankMovement>(); }
  static Complete::TankShooting& shooting(rb::GameObject& t) { return *t.get_component<Complete::TankShooting>(); }
  static Complete::TankHealth& health(rb::GameObject& t) { return *t.get_component<Complete::TankHealth>(); }

  // Objects under the shot container.
  std::vector<rb::GameObject*> shots() const;
  // Active objects of every loaded scene called `name`.
  static int count_named(const std::string& name);
  // Captured event lines called `event`.
  static std::vector<nlohmann::json> events(const std::string& event);

  static float yaw(rb::GameObject& t) { return t.transform().euler_angles().y; }
  // Smallest difference of two headings in degrees.
  static float heading_gap(float a, float b);
};

}  // namespace rbtest
