// The tank in the single-player mode: the player's own health, the health
// bars of computer tanks and the extra fire keys of the one human.
#include "match/GameManager.h"
#include "platform/input/Input.h"
#include "platform/store/Store.h"
#include "platform/ui/Slider.h"
#include "tank/TankFixture.h"

namespace rbtest {
namespace {

using rb::Vec3;

class SinglePlayer : public TankTest {
 protected:
  void SetUp() override {
    TankTest::SetUp();
    rb::BuildScope scope;
    auto& obj = rb::GameObject::create("GameManager");
    auto& gm = obj.add_component<Complete::GameManager>();
    gm.AI = true;
    gm.set_enabled(false);  // only its mode flag is wanted here, not a match
  }
};

TEST_F(SinglePlayer, PlayerStartsWithTenAndOnlyBigComputerTanksShowABar) {
  build_world();
  rb::GameObject& me = spawn(1, Vec3(0, 0, -10), 0);
  rb::GameObject& grunt = spawn(3, Vec3(0, 0, 0), 0);
  rb::GameObject& big = spawn(4, Vec3(0, 0, 10), 0);
  big.transform().set_local_scale(Vec3(1.3f));
  step();
  EXPECT_FLOAT_EQ(health(me).m_StartingHealth, 10);
  EXPECT_FLOAT_EQ(health(me).m_CurrentHealth, 10);
  EXPECT_FLOAT_EQ(health(me).m_Slider->max_value, 10);
  EXPECT_FLOAT_EQ(health(grunt).m_StartingHealth, 12);
  EXPECT_TRUE(health(me).m_Slider->game_object().active_self());
  EXPECT_FALSE(health(grunt).m_Slider->game_object().active_self());
  EXPECT_TRUE(health(big).m_Slider->game_object().active_self());
}

TEST_F(SinglePlayer, HoldingSpaceOrTheSecondKeyFiresAtTheCooldownRate) {
  rb::Store::set_string("Fire2", "K");
  build_world();
  rb::GameObject& me = spawn(1, Vec3(0), 0);
  step();
  for (rb::KeyCode key : {rb::KeyCode::Space, rb::KeyCode::K}) {
    const size_t before = events("shot").size();
    rb::Input::key_event(key, true);
    step();  // charging: the force reaches its maximum...
    EXPECT_EQ(events("shot").size(), before);
    step();  // ...and the full-charge rule fires
    EXPECT_EQ(events("shot").size(), before + 1);
    step_seconds(1.6);
    EXPECT_EQ(events("shot").size(), before + 3);  // again after each cooldown
    rb::Input::key_event(key, false);
    step_seconds(1);
  }
  EXPECT_FLOAT_EQ(shooting(me).m_CurrentLaunchForce, shooting(me).m_MinLaunchForce);
}

}  // namespace
}  // namespace rbtest
