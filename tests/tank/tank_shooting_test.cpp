// Firing: the magazine, the cooldown, the one-shot special weapons and the
// fire keys taken from the stored settings.
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Store.h"
#include "tank/ShootImprovedTracer.h"
#include "tank/TankFixture.h"
#include "tank/ball_bullet.h"

namespace rbtest {
namespace {

using rb::Vec3;
using Weapon = Complete::TankShooting::bullet_types;

TEST_F(TankTest, HoldingFireShootsEveryCooldownAndShellsReturnTheirRounds) {
  build_world();
  rb::GameObject& t = spawn(1, Vec3(0), 0);
  step();
  auto& s = shooting(t);
  fire[0]->pressed = true;
  step();
  ASSERT_EQ(shots().size(), 1u);
  EXPECT_EQ(s.Magazine, 4);
  auto* ball = shots()[0]->get_component<Complete::ball_bullet>();
  EXPECT_EQ(ball->shoting.get(), &s);
  EXPECT_EQ(shots()[0]->name(), "Shell(Clone)");
  // Launched along the gun at the minimum force.
  const Vec3 v = shots()[0]->get_component<rb::Rigidbody>()->velocity();
  EXPECT_NEAR(v.z, 15, 0.01f);
  EXPECT_NEAR(v.x, 0, 0.01f);
  step_seconds(3);
  // A shot every 0.75 s cooldown (it ends after that frame's firing step).
  EXPECT_EQ(events("shot").size(), 4u);
  // Rounds come back 1.5 s after each shot: never more than two out.
  EXPECT_GE(s.Magazine, 3);
  fire[0]->pressed = false;
  step_seconds(2.5);
  EXPECT_EQ(s.Magazine, s.Magazine_first);  // all back, never above the size
  EXPECT_EQ(events("shot")[0]["player"], 1);
  EXPECT_EQ(events("shot")[0]["weapon"], "Normal");
}

TEST_F(TankTest, EmptyMagazineShotIsSilentButStillCoolsDown) {
  build_world();
  rb::GameObject& t = spawn(1, Vec3(0), 0);
  step();
  auto& s = shooting(t);
  s.Magazine = 0;
  s.Fire();
  EXPECT_TRUE(s.m_Fired);
  EXPECT_TRUE(shots().empty());
  EXPECT_TRUE(events("shot").empty());
  EXPECT_FALSE(s.m_ShootingAudio->is_playing());
  s.Fire();  // ignored during the cooldown
  step_seconds(0.7);
  EXPECT_TRUE(s.m_Fired);
  step_seconds(0.1);
  EXPECT_FALSE(s.m_Fired);
}

TEST_F(TankTest, SpecialWeaponGivesOneShotThenTheNormalGunIsBack) {
  build_world();
  rb::GameObject& t = spawn(1, Vec3(0), 0);
  step();
  auto& s = shooting(t);
  s.bullet_type = Weapon::Big;
  s.chance_muzzle(Weapon::Big);
  EXPECT_TRUE(s.muzzle.Big()->active_self());
  EXPECT_FALSE(s.muzzle.normal()->active_self());
  s.Fire();
  ASSERT_EQ(shots().size(), 1u);
  EXPECT_EQ(shots()[0]->name(), "BigShell(Clone)");
  EXPECT_EQ(s.Magazine, 5);  // no round used
  EXPECT_EQ(shots()[0]->get_component<Complete::ball_bullet>()->shoting.get(), &s);
  EXPECT_NEAR(glm::length(shots()[0]->transform().position() - s.big_FireTransform->position()), 0, 1e-4f);
  EXPECT_EQ(s.bullet_type, Weapon::Normal);  // at once
  EXPECT_EQ(events("shot").back()["weapon"], "Big");
  step_seconds(1.05);  // a special shot cools down for 1 s
  EXPECT_FALSE(s.m_Fired);
  EXPECT_TRUE(s.muzzle.normal()->active_self());
  EXPECT_FALSE(s.muzzle.Big()->active_self());
}

TEST_F(TankTest, PowerUpTakenDuringACooldownIsLost) {
  build_world();
  rb::GameObject& t = spawn(1, Vec3(0), 0);
  step();
  auto& s = shooting(t);
  s.Fire();
  s.bullet_type = Weapon::Shrapnel;
  s.chance_muzzle(Weapon::Shrapnel);
  step_seconds(0.8);
  EXPECT_EQ(s.bullet_type, Weapon::Normal);
  EXPECT_TRUE(s.muzzle.normal()->active_self());
  EXPECT_FALSE(s.muzzle.Shrapnel()->active_self());
}

TEST_F(TankTest, LaserBeamStaysForItsCooldownAndGoesWithTheTanksControl) {
  build_world();
  rb::GameObject& t = spawn(1, Vec3(0), 0);
  step();
  auto& s = shooting(t);
  s.bullet_type = Weapon::Laser;
  s.Fire();
  EXPECT_TRUE(s.type.Laser->active_self());
  EXPECT_TRUE(shots().empty());
  step_seconds(1.9);
  EXPECT_EQ(s.bullet_type, Weapon::Laser);
  EXPECT_TRUE(s.type.Laser->active_self());
  step_seconds(0.15);
  EXPECT_FALSE(s.type.Laser->active_self());
  EXPECT_EQ(s.bullet_type, Weapon::Normal);

  s.bullet_type = Weapon::Laser;
  s.Fire();
  ASSERT_TRUE(s.type.Laser->active_self());
  s.set_enabled(false);  // the match takes control away
  EXPECT_FALSE(s.type.Laser->active_self());
}

TEST_F(TankTest, GuidedShotLaunchesOneMissileAtTheOtherTank) {
  build_world();
  rb::GameObject& a = spawn(1, Vec3(0, 0, -10), 0);
  rb::GameObject& b = spawn(2, Vec3(0, 0, 10), 180);
  step();
  auto& s = shooting(a);
  ASSERT_EQ(s.type.Guided->SelectedObject.get(), &b);
  s.bullet_type = Weapon::Guided;
  s.Fire();
  EXPECT_TRUE(s.type.Guided->game_object().active_self());
  EXPECT_EQ(count_named("GuidedMissile(Clone)"), 1);
  s.type.Guided->shot();  // one missile per activation
  EXPECT_EQ(count_named("GuidedMissile(Clone)"), 1);
  rb::GameObject* marker = s.type.Guided->TargetObject.get();
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->transform().parent(), &b.transform());  // rides on the target
  step_seconds(1.05);
  EXPECT_FALSE(s.type.Guided->game_object().active_self());  // put away with the cooldown
}

struct DriveCase {
  const char* name;
  float h, v;
  bool boost;
};

class FiringOnTheMove : public TankTest, public ::testing::WithParamInterface<DriveCase> {};

// A physics step places the driving tank before it moves a new shell: the
// firing points must be far enough out that the tank never runs into its
// own shot, turning, backing or boosted.
TEST_P(FiringOnTheMove, TankNeverHitsItselfWithItsOwnShells) {
  const DriveCase& c = GetParam();
  build_world();
  rb::GameObject& t = spawn(1, Vec3(0), 0);
  step();
  if (c.boost) movement(t).speed_up();
  joy[0]->hold(rb::Vec2(c.h, c.v));
  step(30);
  fire[0]->pressed = true;
  step_seconds(3);
  EXPECT_EQ(events("shot").size(), 4u);
  EXPECT_TRUE(events("hit").empty());
  EXPECT_FLOAT_EQ(health(t).m_CurrentHealth, 12);
}

INSTANTIATE_TEST_SUITE_P(Cases, FiringOnTheMove,
                         ::testing::Values(DriveCase{"ahead", 0, 1, false}, DriveCase{"ahead_boosted", 0, 1, true},
                                           DriveCase{"turning", 0.3f, 1, false},
                                           DriveCase{"turning_boosted", -1, 0.2f, true},
                                           DriveCase{"backing_and_turning", 1, -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct KeyCase {
  const char* name;
  const char* fire1;  // stored; nullptr: never chosen
  const char* fire2;
  int player;
  rb::KeyCode expect;
};

class FireKeys : public TankTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(FireKeys, StoredNamesPickTheKeyAndBadOnesFallBack) {
  const KeyCase& c = GetParam();
  if (c.fire1) rb::Store::set_string("Fire1", c.fire1);
  if (c.fire2) rb::Store::set_string("Fire2", c.fire2);
  build_world();
  rb::GameObject& t = spawn(c.player, Vec3(0), 0);
  step();
  EXPECT_EQ(shooting(t).fire_key, c.expect);
  rb::Input::key_event(c.expect, true);
  step();
  rb::Input::key_event(c.expect, false);
  EXPECT_EQ(events("shot").size(), 1u);
  EXPECT_EQ(events("shot")[0]["player"], c.player);
}

INSTANTIATE_TEST_SUITE_P(Cases, FireKeys,
                         ::testing::Values(KeyCase{"defaults_p1", nullptr, nullptr, 1, rb::KeyCode::Q},
                                           KeyCase{"defaults_p2", nullptr, nullptr, 2, rb::KeyCode::Space},
                                           KeyCase{"chosen_p1", "F", "L", 1, rb::KeyCode::F},
                                           KeyCase{"chosen_p2", "F", "L", 2, rb::KeyCode::L},
                                           // Upper-cased names of mixed-case keys name no key.
                                           KeyCase{"bad_p2", "Q", "SPACE", 2, rb::KeyCode::Space},
                                           KeyCase{"bad_p1", "LEFTSHIFT", "Space", 1, rb::KeyCode::Q}),
                         [](const auto& info) { return std::string(info.param.name); });

// A fresh store has no fire keys: that is said only at debug level; a stored
// name that is no key is said at the normal level. Each key name here is used
// once, as each stored value is reported only once per run.
TEST_F(TankTest, MissingFireKeyIsADebugLineAndABadOneIsNot) {
  const rb::LogLevel was = rb::log::level();
  const auto lines_at = [](rb::LogLevel level, const std::string& key) {
    rb::log::set_level(level);
    rb::log::capture(true);
    EXPECT_EQ(Complete::TankShooting::fire_key_from_store(key, rb::KeyCode::Q), rb::KeyCode::Q);
    std::string out = rb::log::captured();
    rb::log::capture(false);
    return out;
  };
  EXPECT_EQ(lines_at(rb::LogLevel::Info, "FireUnsetA"), "");
  EXPECT_NE(lines_at(rb::LogLevel::Debug, "FireUnsetB").find("FireUnsetB is not set"), std::string::npos);
  rb::Store::set_string("FireBadA", "NoSuchKey");
  EXPECT_NE(lines_at(rb::LogLevel::Info, "FireBadA").find("\"NoSuchKey\" is not a key name"), std::string::npos);
  rb::log::set_level(was);
}

}  // namespace
}  // namespace rbtest
