// Health: the short guards, the bar's colour, smoke and fire, and death with
// its explosion.
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "common/explention.h"
#include "tank/TankFixture.h"

namespace rbtest {
namespace {

using rb::Vec3;

// A hit is refused while the guard of the previous one runs. From 12, the first 3 leaves 9, the
// second changes nothing, and after a step the third leaves 6.
TEST_F(TankTest, HitsInOneStepCostHealthOnce) {
  build_world();
  rb::GameObject& t = spawn(2, Vec3(0), 0);
  step();
  auto& h = health(t);
  h.TakeDamage(3);
  h.TakeDamage(3);
  EXPECT_FLOAT_EQ(h.m_CurrentHealth, 9);
  step();  // the 0.01 s guard is over by the next frame
  h.TakeDamage(3);
  EXPECT_FLOAT_EQ(h.m_CurrentHealth, 6);
  // Three calls but two records: a refused hit writes no event. The record's health is the value
  // after the hit.
  ASSERT_EQ(events("hit").size(), 2u);
  EXPECT_EQ(events("hit")[1]["player"], 2);
  EXPECT_FLOAT_EQ(events("hit")[1]["amount"].get<float>(), 3);
  EXPECT_FLOAT_EQ(events("hit")[1]["health"].get<float>(), 6);
}

// The colour follows the share of health left: 6 of 12 is halfway from red to green, so both
// channels read 0.5 and blue stays 0.
TEST_F(TankTest, BarBlendsFromRedToGreenWithHealth) {
  build_world();
  rb::GameObject& t = spawn(1, Vec3(0), 0);
  step();
  auto& h = health(t);
  ASSERT_NE(h.m_FillImage.get(), nullptr);
  EXPECT_FLOAT_EQ(h.m_Slider->max_value, 12);
  EXPECT_FLOAT_EQ(h.m_Slider->value(), 12);
  h.TakeDamage(6);
  const rb::Color c = h.m_FillImage->color;
  EXPECT_NEAR(c.r, 0.5f, 1e-5f);
  EXPECT_NEAR(c.g, 0.5f, 1e-5f);
  EXPECT_NEAR(c.b, 0, 1e-5f);
  EXPECT_FLOAT_EQ(h.m_Slider->value(), 6);
}

// With 12 to start, smoke is still off at 5 and on at 4; fire is still off at 4 and can show at 2.
// Both are switched only while the movement component is enabled.
TEST_F(TankTest, SmokeAndFireShowAtLowHealthOnlyWhileDriving) {
  build_world();
  rb::GameObject& t = spawn(1, Vec3(0), 0);
  step();
  auto& h = health(t);
  h.TakeDamage(7);  // 5
  EXPECT_FALSE(h.smoke->active_self());
  // Lets the guard run out; without this step the next hit would be refused and health would stay
  // at 5.
  step();
  h.TakeDamage(1);  // 4
  EXPECT_TRUE(h.smoke->active_self());
  EXPECT_FALSE(h.fire->active_self());
  step();
  movement(t).set_enabled(false);  // frozen, or between rounds
  h.TakeDamage(2);  // 2
  EXPECT_FALSE(h.fire->active_self());
  EXPECT_TRUE(h.smoke->active_self());  // left as it was
  movement(t).set_enabled(true);
  // Redraws without another hit: health is still 2, so only the re-enabled movement can have
  // brought the fire on.
  h.SetHealthUI();
  EXPECT_TRUE(h.fire->active_self());
}

// Damage is dealt in one hit to a tank with 12 health, so 11.5 leaves 0.5 and the tank lives,
// while 12 lands exactly on zero and kills.
struct DeathCase {
  const char* name;
  float damage;
  bool dies;
};

class Lethal : public TankTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(Lethal, HealthAtOrBelowZeroKills) {
  build_world();
  rb::GameObject& t = spawn(1, Vec3(0), 0);
  step();
  health(t).TakeDamage(GetParam().damage);
  // Death shows as the tank being switched off, not destroyed, with exactly one event; a survivor
  // writes none.
  EXPECT_EQ(!t.active_self(), GetParam().dies);
  EXPECT_EQ(events("tank_destroyed").size(), GetParam().dies ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, Lethal,
                         ::testing::Values(DeathCase{"just_short", 11.5f, false}, DeathCase{"exactly_zero", 12, true},
                                           DeathCase{"overkill", 100, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// One explosion is always held ready. A death switches it on and at once puts a new, inactive one
// in destroying_particle for the next death.
TEST_F(TankTest, EachDeathPlaysAFreshExplosionGoneTwoSecondsLater) {
  build_world();
  rb::GameObject& t = spawn(1, Vec3(3, 0, 4), 0);
  step();
  auto& h = health(t);
  // Held separately because the field points to the next explosion once the tank dies. The
  // reference turns false when its object is destroyed, which is how the end of the explosion is
  // seen below.
  rb::Ref<rb::GameObject> first = h.destroying_particle;
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->active_self());  // prepared, kept off
  h.TakeDamage(12);
  EXPECT_FALSE(t.active_self());
  EXPECT_TRUE(h.m_Dead);
  EXPECT_TRUE(first->active_self());
  // The explosion appears one unit above the tank, which stood at (3, 0, 4).
  EXPECT_NEAR(glm::length(first->transform().position() - Vec3(3, 1, 4)), 0, 1e-4f);
  rb::Ref<rb::GameObject> second = h.destroying_particle;
  ASSERT_TRUE(second);
  EXPECT_NE(second.get(), first.get());
  EXPECT_FALSE(second->active_self());
  // The poof takes the player's colour.
  auto* e = second->get_component<explention>();
  ASSERT_TRUE(e && !e->poof.empty());
  EXPECT_EQ(e->poof[0]->start_color, h.particle_color);

  // Back for the next round: full health, and a second death uses the new one.
  t.set_active(true);
  // Switching the tank on resets the dead flag and the health immediately, with no step in
  // between.
  EXPECT_FALSE(h.m_Dead);
  EXPECT_FLOAT_EQ(h.m_CurrentHealth, 12);
  step_seconds(2.05);
  EXPECT_FALSE(first);
  h.TakeDamage(12);
  EXPECT_TRUE(second->active_self());
}

TEST_F(TankTest, HealFeedbackHidesTheIndicatorAfterItsTime) {
  build_world();
  rb::GameObject& t = spawn(1, Vec3(0), 0);
  step();
  auto& h = health(t);
  h.health_plus->set_active(true);
  h.health_delete();
  step_seconds(1.4);
  EXPECT_TRUE(h.health_plus->active_self());
  step_seconds(0.15);
  EXPECT_FALSE(h.health_plus->active_self());
}

TEST_F(TankTest, HealthBarKeepsItsOrientationWhileTheTankTurns) {
  build_world();
  rb::GameObject& t = spawn(1, Vec3(0), 0);
  step();
  // The slider's parent is the object whose world rotation must hold still while the tank above it
  // turns.
  rb::Transform* canvas = health(t).m_Slider->transform().parent();
  ASSERT_NE(canvas, nullptr);
  const rb::Quat before = canvas->rotation();
  joy[0]->hold(rb::Vec2(-0.9f, 0.3f));  // heads for 189
  step_seconds(1);
  // Makes sure the tank really turned by more than 45 degrees; otherwise an unchanged bar would
  // prove nothing.
  ASSERT_GT(heading_gap(yaw(t), 0), 45);
  EXPECT_LT(rb::quat_angle(canvas->rotation(), before), 0.01f);
}

// The clips a tank's sources are playing as one-shots.
std::vector<rb::AudioClipPtr> one_shots(const rb::AudioSource* source) {
  std::vector<rb::AudioClipPtr> out;
  // A null source gives an empty list, and voices that have finished are left out.
  if (source)
    for (const auto& v : source->one_shots())
      if (v.active) out.push_back(v.clip);
  return out;
}

struct HitSoundCase {
  const char* name;
  bool ice, drunk;
  // Which clip the hit should play; None means no one-shot at all.
  enum { Plain, Ice, None } sound;
};

class HitSound : public TankTest, public ::testing::WithParamInterface<HitSoundCase> {};

// Ice is decided before drunk: a tank with both flags plays the icy clip, and drunk alone silences
// the hit.
TEST_P(HitSound, FrozenTanksSoundIcyDrunkHitsAreSilent) {
  const HitSoundCase& c = GetParam();
  build_world();
  rb::GameObject& t = spawn(2, Vec3(0), 0);
  step();
  auto& h = health(t);
  h.ice = c.ice;
  h.drunk = c.drunk;
  h.TakeDamage(1);
  h.TakeDamage(1);  // within the guard: no second sound
  // The whole list is compared, so a second copy of the right clip fails as surely as a wrong
  // clip.
  const auto played = one_shots(h.defence_source.get());
  switch (c.sound) {
    case HitSoundCase::Plain: EXPECT_EQ(played, std::vector<rb::AudioClipPtr>{h.defence}); break;
    case HitSoundCase::Ice: EXPECT_EQ(played, std::vector<rb::AudioClipPtr>{h.ice_defence}); break;
    case HitSoundCase::None: EXPECT_TRUE(played.empty()); break;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, HitSound,
                         ::testing::Values(HitSoundCase{"plain", false, false, HitSoundCase::Plain},
                                           HitSoundCase{"frozen", true, false, HitSoundCase::Ice},
                                           HitSoundCase{"frozen_and_drunk", true, true, HitSoundCase::Ice},
                                           HitSoundCase{"drunk", false, true, HitSoundCase::None}),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain tank plays its source's own clip, while a big tank and a bomb tank play a clip from
// their explosion as a one-shot. Scale 1.3 makes the big one, the bomb_tank flag the other.
TEST_F(TankTest, DeathSoundFollowsTheKindOfTank) {
  build_world();
  rb::GameObject& plain = spawn(2, Vec3(-8, 0, 0), 0);
  rb::GameObject& big = spawn(3, Vec3(0, 0, 0), 0);
  rb::GameObject& bomb = spawn(4, Vec3(8, 0, 0), 0);
  big.transform().set_local_scale(Vec3(1.3f));
  health(bomb).bomb_tank = true;
  step();
  struct Expect {
    rb::GameObject* tank;
    const char* what;
  };
  for (const Expect& e : {Expect{&plain, "own"}, Expect{&big, "big"}, Expect{&bomb, "small"}}) {
    auto& h = health(*e.tank);
    rb::Ref<rb::AudioSource> source = h.m_ExplosionAudio;
    ASSERT_TRUE(source) << e.what;
    auto* boom = h.destroying_particle->get_component<explention>();
    ASSERT_NE(boom, nullptr);
    // Read before the hit, since the death replaces destroying_particle with the next explosion.
    const rb::AudioClipPtr big_clip = boom->big, small_clip = boom->small;
    h.TakeDamage(100);
    const auto played = one_shots(source.get());
    // Wrapped in a string so that the text is compared and not the pointers.
    if (std::string(e.what) == "own") {
      EXPECT_TRUE(played.empty());
      // The source's own clip is not a one-shot, so it shows up only as the source playing while
      // the one-shot list stays empty.
      EXPECT_TRUE(source->is_playing());
    } else {
      EXPECT_EQ(played, std::vector<rb::AudioClipPtr>{std::string(e.what) == "big" ? big_clip : small_clip}) << e.what;
    }
  }
}

}  // namespace
}  // namespace rbtest
