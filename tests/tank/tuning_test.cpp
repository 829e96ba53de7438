// The tuning table is where the numbers come from: bare components, the
// tank and its shells as the templates make them, and the pickups all carry
// the table's values.
#include "ai/EnemyStats.h"
#include "common/Tuning.h"
#include "content/templates/HeartTemplate.h"
#include "platform/physics/Collider.h"
#include "powerups/bonus.h"
#include "powerups/ice_mass.h"
#include "tank/TankFixture.h"
#include "tank/ball_bullet.h"
#include "match/CameraControl.h"
#include "platform/physics/Rigidbody.h"
#include "powerups/LerpColor.h"
#include "powerups/flash_effect.h"
#include "powerups/sharapnel_position.h"
#include "waves/heart_model.h"

namespace rbtest {
namespace {

namespace tpl = content::templates;

// Every component sits on one plain object with no template behind it, and the test body takes no
// step, so the values compared are the ones a component holds right after add_component.
TEST_F(TankTest, ComponentsStartFromTheTuningTable) {
  rb::GameObject& o = rb::GameObject::create("Bare");
  auto& gun = o.add_component<Complete::TankShooting>();
  auto& drive = o.add_component<Complete::TankMovement>();
  auto& hp = o.add_component<Complete::TankHealth>();
  auto& ball = o.add_component<Complete::ball_bullet>();
  auto& ice = o.add_component<ice_mass>();
  EXPECT_EQ(gun.m_MinLaunchForce, tuning::kLaunchSpeed);
  EXPECT_EQ(gun.m_MaxChargeTime, tuning::kCooldown);
  EXPECT_EQ(gun.Magazine, tuning::kMagazine);
  EXPECT_EQ(gun.fire_key, tuning::kFire1Key);
  EXPECT_EQ(drive.m_Speed, tuning::kDriveSpeed);
  // Compared with the gun's field rather than the table; the check above ties that field to
  // kLaunchSpeed, so this one pins launch_time to the same number.
  EXPECT_EQ(drive.launch_time, gun.m_MinLaunchForce);
  EXPECT_EQ(drive.max_drunk_time, tuning::kDrunkSeconds);
  EXPECT_EQ(hp.m_StartingHealth, tuning::kTankHealth);
  EXPECT_EQ(ball.m_MaxLifeTime, tuning::kShellLifetime);
  EXPECT_EQ(ice.life_time, tuning::kIceSeconds);
  const EnemyStats stats;
  EXPECT_EQ(stats.attackRange, tuning::kAttackRange);
  EXPECT_EQ(stats.searchDuration, tuning::kSearchSeconds);
  auto& camera = o.add_component<Complete::CameraControl>();
  EXPECT_EQ(camera.m_DampTime, tuning::kCameraDampTime);
  EXPECT_EQ(camera.wait_time, tuning::kRoundEndShakeWindow);
  EXPECT_EQ(o.add_component<flash_effect>().flash_speed, tuning::kFlashHalfCycle);
  EXPECT_EQ(o.add_component<LerpColor>().smooth, tuning::kColourChangeSeconds);
}

// A template can overwrite what a component starts with, so the numbers are read again from
// objects that templates made.
TEST_F(TankTest, TemplatesTakeTheirNumbersFromTheTuningTable) {
  build_world();
  rb::GameObject& t = spawn(1, rb::Vec3(0), 0);
  EXPECT_EQ(movement(t).speed_percent, tuning::kBoostShare);
  EXPECT_EQ(health(t).m_StartingHealth, tuning::kTankHealth);
  const auto* beam = shooting(t).type.Laser->get_component<rb::BoxCollider>();
  ASSERT_NE(beam, nullptr);
  EXPECT_FLOAT_EQ(beam->size().z, tuning::kLaserLength);

  // Each row pairs a shell template with its damage; a further shell needs only a further row.
  const struct {
    const rb::Template& shell;
    float damage;
  } shells[] = {{tpl::shell(), tuning::kShellDamage},
                {tpl::big_shell(), tuning::kBigShellDamage},
                {tpl::heavy_shell(), tuning::kHeavyShellDamage},
                {tpl::shrapnel_fragment(), tuning::kFragmentDamage}};
  for (const auto& s : shells) {
    rb::GameObject& made = s.shell.instantiate();
    const auto* ball = made.get_component<Complete::ball_bullet>();
    // A failed ASSERT leaves the whole test, not just this pass, so later rows and the burst and
    // pickup checks would not run; the streamed name tells which shell it was.
    ASSERT_NE(ball, nullptr) << made.name();
    EXPECT_EQ(ball->m_MaxDamage, s.damage) << made.name();
  }
  // The shrapnel burst's fragments fly as fast and as long as the table says.
  rb::GameObject& burst = tpl::shrapnel_burst().instantiate(rb::Vec3(0, 1, 30), rb::quat_identity());
  // No step follows before the fragments are read, so their velocity is still the launch velocity,
  // untouched by the simulation.
  burst.get_component<sharapnel_position>()->shot();
  int fragments = 0;
  for (rb::GameObject* o : shots()) {
    const auto* ball = o->get_component<Complete::ball_bullet>();
    // The null check must come first, since ball is dereferenced below; the name then keeps other
    // kinds of shell out of the fragment checks.
    if (!ball || o->name() != tpl::shrapnel_fragment().name() + "(Clone)") continue;
    ++fragments;
    EXPECT_EQ(ball->m_MaxLifeTime, tuning::kFragmentLifetime);
    // The length ignores direction, so fragments may fly any way; the float comparison allows for
    // rounding in it.
    EXPECT_FLOAT_EQ(glm::length(o->get_component<rb::Rigidbody>()->velocity()), tuning::kFragmentSpeed);
  }
  // With no matching object the loop would check nothing and still pass.
  EXPECT_GT(fragments, 0);
  rb::GameObject& pickup = tpl::bonus_pickup().instantiate();
  EXPECT_EQ(pickup.get_component<bonus>()->destroy_time, tuning::kBonusLifetime);
  rb::GameObject& heart = tpl::heart().instantiate();
  EXPECT_EQ(heart.get_component<heart_model>()->dead_time, tuning::kHeartLifetime);
}

}  // namespace
}  // namespace rbtest
