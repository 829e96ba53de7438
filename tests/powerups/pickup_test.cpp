// Taking a bonus: a weapon bonus changes the next shot and vanishes, a speed
// bonus boosts and stays open to a second tank for its last second, an
// untaken one says farewell and goes, and a bonus taken during the gun's
// cooldown is lost.
#include "platform/anim/Animator.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "powerups/PowerUpFixture.h"

namespace rbtest {
namespace {

using rb::Vec3;

TEST_F(PowerUpTest, WeaponBonusIsHiddenAtOnceAndGoneASecondLater) {
  build_world();
  bonus_canvas& display = build_display();
  rb::GameObject& t = spawn(2, Vec3(0), 0);
  step();
  // Dropped onto the tank: it counts as driving in at the next step.
  rb::GameObject& p = drop(Weapon::Laser, false, Vec3(0));
  step(2);
  EXPECT_EQ(shooting(t).bullet_type, Weapon::Laser);
  EXPECT_TRUE(shooting(t).muzzle.Laser()->active_self());
  EXPECT_FALSE(shooting(t).muzzle.normal()->active_self());
  EXPECT_FALSE(p.get_component<rb::MeshRenderer>()->enabled());
  EXPECT_FALSE(p.get_component<rb::BoxCollider>()->enabled());
  EXPECT_EQ(p.transform().child_count(), 0u);  // the model went at once
  EXPECT_EQ(icons_shown(display.p2), std::vector<std::string>{"laser"});
  EXPECT_EQ(icons_shown(display.p1), std::vector<std::string>{"normal"});
  const rb::Ref<rb::GameObject> ref(&p);
  step_seconds(0.9);
  EXPECT_TRUE(ref);
  step_seconds(0.15);
  EXPECT_FALSE(ref);
  ASSERT_EQ(events("bonus_taken").size(), 1u);
  EXPECT_EQ(events("bonus_taken")[0]["player"], 2);
  EXPECT_EQ(events("bonus_taken")[0]["type"], "Laser");
  EXPECT_EQ(events("bonus_taken")[0]["speed"], false);
}

TEST_F(PowerUpTest, SpeedBonusStaysOpenToASecondTankForItsLastSecond) {
  build_world();
  bonus_canvas& display = build_display();
  rb::GameObject& a = spawn(1, Vec3(0), 0);
  rb::GameObject& b = spawn(2, Vec3(12, 0, 0), 0);
  step();
  const float speed = movement(a).m_Speed;
  rb::GameObject& p = drop(Weapon::Guided, true, Vec3(0));
  step(2);
  EXPECT_TRUE(movement(a).speed_upper);
  EXPECT_FLOAT_EQ(movement(a).m_Speed, speed * (1 + movement(a).speed_percent));
  EXPECT_EQ(icons_shown(display.p1), std::vector<std::string>{"speed_bonus"});
  // Its model is gone, its disc and trigger are not.
  EXPECT_EQ(p.transform().child_count(), 0u);
  EXPECT_TRUE(p.get_component<rb::MeshRenderer>()->enabled());
  EXPECT_TRUE(p.get_component<rb::BoxCollider>()->enabled());
  step_seconds(0.5);
  b.transform().set_position(Vec3(0));
  step(2);
  EXPECT_TRUE(movement(b).speed_upper);
  EXPECT_EQ(icons_shown(display.p2), std::vector<std::string>{"speed_bonus"});
  EXPECT_EQ(events("bonus_taken").size(), 2u);
  const rb::Ref<rb::GameObject> ref(&p);
  step_seconds(0.6);
  EXPECT_FALSE(ref);
}

TEST_F(PowerUpTest, SpeedBonusDuringABoostAddsNothingButShowsTheIcon) {
  build_world();
  bonus_canvas& display = build_display();
  rb::GameObject& a = spawn(1, Vec3(0), 0);
  step();
  drop(Weapon::Big, true, Vec3(0));
  step(2);
  const float boosted = movement(a).m_Speed;
  step_seconds(5);
  display.get_bonus(Weapon::Normal, 1);
  drop(Weapon::Big, true, Vec3(0));
  step(2);
  EXPECT_FLOAT_EQ(movement(a).m_Speed, boosted);
  EXPECT_EQ(icons_shown(display.p1), std::vector<std::string>{"speed_bonus"});
  // The first boost still ends 10 s after it began.
  step_seconds(5.1);
  EXPECT_FALSE(movement(a).speed_upper);
}

TEST_F(PowerUpTest, BoostRunningAtTheRoundResetEndsThereAndALaterSpeedBonusWorks) {
  build_world();
  rb::GameObject& a = spawn(1, Vec3(0), 0);
  step();
  const float speed = movement(a).m_Speed;
  drop(Weapon::Guided, true, Vec3(0));
  step(2);
  ASSERT_TRUE(movement(a).speed_upper);
  // The round's reset: the tank switched off and on where the arena puts it.
  a.set_active(false);
  a.transform().set_position(Vec3(10, 0, 0));
  a.set_active(true);
  step();
  EXPECT_FALSE(movement(a).speed_upper);
  EXPECT_FLOAT_EQ(movement(a).m_Speed, speed);
  drop(Weapon::Guided, true, Vec3(10, 0, 0));
  step(2);
  EXPECT_TRUE(movement(a).speed_upper);
  EXPECT_FLOAT_EQ(movement(a).m_Speed, speed * (1 + movement(a).speed_percent));
  step_seconds(10.1);
  EXPECT_FLOAT_EQ(movement(a).m_Speed, speed);
}

TEST_F(PowerUpTest, WeaponBonusTakenDuringTheCooldownIsLostWhenItEnds) {
  build_world();
  bonus_canvas& display = build_display();
  rb::GameObject& t = spawn(1, Vec3(0), 0);
  step();
  shooting(t).Fire();  // a plain shot: 0.75 s of cooldown
  step_seconds(0.3);
  drop(Weapon::Ice, false, Vec3(0));
  step(2);
  EXPECT_EQ(shooting(t).bullet_type, Weapon::Ice);
  EXPECT_EQ(icons_shown(display.p1), std::vector<std::string>{"ice"});
  step_seconds(0.5);
  EXPECT_EQ(shooting(t).bullet_type, Weapon::Normal);
  EXPECT_EQ(icons_shown(display.p1), std::vector<std::string>{"normal"});
  shooting(t).Fire();
  EXPECT_TRUE(events("special_shot").empty());
}

TEST_F(PowerUpTest, UntakenBonusSaysFarewellAt14Point2AndIsGoneAt15) {
  build_world();
  rb::GameObject& p = drop(Weapon::Big, false, Vec3(0));
  const rb::Ref<rb::GameObject> ref(&p);
  auto* anim = p.get_component<rb::Animator>();
  step_seconds(14.15);
  EXPECT_FALSE(anim->is_playing("destroy_bonus"));
  EXPECT_TRUE(events("bonus_expired").empty());
  step_seconds(0.1);
  EXPECT_TRUE(anim->is_playing("destroy_bonus"));
  ASSERT_EQ(events("bonus_expired").size(), 1u);
  EXPECT_EQ(events("bonus_expired")[0]["type"], "Big");
  step_seconds(0.65);
  EXPECT_TRUE(ref);
  step_seconds(0.15);
  EXPECT_FALSE(ref);
}

TEST_F(PowerUpTest, OnlyTanksTakeBonusesAndAWeaponBonusNeedsAGun) {
  build_world();
  rb::GameObject& p = drop(Weapon::Ice, false, Vec3(0));
  step();
  // Only what is on the tanks' layer takes a bonus: a whole tank, gun and
  // all, moved to the shell stoppers' layer drives over it for nothing; a
  // box with a body on the tanks' layer but no gun leaves it as it was.
  spawn(1, Vec3(0), 0).set_layer_recursive(rb::Layers::kBallLimit);
  add_block(Vec3(0, 0.5f, 0), Vec3(0.5f), rb::Layers::kPlayers).add_component<rb::Rigidbody>().set_is_kinematic(true);
  step(3);
  EXPECT_TRUE(p.get_component<rb::BoxCollider>()->enabled());
  EXPECT_EQ(p.transform().child_count(), 2u);  // its rim and its model
  EXPECT_TRUE(events("bonus_taken").empty());
}


TEST_F(PowerUpTest, SomethingOnTheTanksLayerWithoutTheRightPartGetsNothing) {
  struct Case {
    const char* name;
    bool speed;
    bool says_yok;      // the one line a gunless toucher leaves
    bool keeps_model;   // and the pickup stays as it was
  };
  // A weapon bonus wants a gun: it stays for a real tank. A speed bonus
  // wants a driving tank, but is used up by whatever touches it.
  const Case cases[] = {{"weapon", false, true, true}, {"speed", true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rb::Engine::reset();
    build_world();
    rb::GameObject& p = drop(Weapon::Ice, c.speed, Vec3(0));
    const rb::Ref<rb::GameObject> ref(&p);
    step();
    const rb::LogLevel level = rb::log::level();
    rb::log::set_level(rb::LogLevel::Debug);
    rb::log::capture(true);
    // With a body of its own, as a tank has, so that it counts as driving in.
    rb::GameObject& toucher = add_block(Vec3(0, 0.5f, 0), Vec3(0.5f), rb::Layers::kPlayers);
    toucher.add_component<rb::Rigidbody>().set_is_kinematic(true);
    step(3);
    const std::string log = rb::log::captured();
    rb::log::capture(false);
    rb::log::set_level(level);
    EXPECT_EQ(log.find("Yok") != std::string::npos, c.says_yok) << log;
    EXPECT_EQ(p.transform().child_count(), c.keeps_model ? 2u : 0u);
    EXPECT_TRUE(p.get_component<rb::BoxCollider>()->enabled());
    EXPECT_TRUE(events("bonus_taken").empty());
    step_seconds(1.1);
    EXPECT_EQ(static_cast<bool>(ref), c.keeps_model);
  }
}

}  // namespace
}  // namespace rbtest
