// The special shots: the ice block and its timeline, reversed controls, the
// laser beam and the shrapnel burst.
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/TextMesh.h"
#include "powerups/PowerUpFixture.h"
#include "powerups/ice_mass.h"
#include "tank/ball_bullet.h"

namespace rbtest {
namespace {

using rb::Vec3;

class SpecialShotTest : public PowerUpTest {
 protected:
  rb::GameObject* a = nullptr;  // fires, facing +z
  rb::GameObject* b = nullptr;  // stands 6 ahead of it

  void duel() {
    build_world();
    a = &spawn(1, Vec3(0), 0);
    b = &spawn(2, Vec3(0, 0, 6), 180);
    step();
  }
  void fire(Weapon w) {
    shooting(*a).bullet_type = w;
    shooting(*a).Fire();
  }
  // Steps until `event` has been written (at most `limit` seconds).
  bool step_until_event(const char* event, double limit = 2) {
    const size_t before = events(event).size();
    for (double t = 0; t < limit; t += 1.0 / 60) {
      step();
      if (events(event).size() > before) return true;
    }
    return false;
  }
  static ice_mass* block() { return rb::GameObject::find_object_of_type<ice_mass>(); }
};

TEST_F(SpecialShotTest, IceHoldsTheTankForThreeSecondsWithACountdown) {
  duel();
  shooting(*b).Magazine = 1;
  const float before = health(*b).m_CurrentHealth;
  fire(Weapon::Ice);
  ASSERT_TRUE(step_until_event("frozen"));
  EXPECT_EQ(events("frozen")[0]["player"], 2);
  ice_mass* ice = block();
  ASSERT_NE(ice, nullptr);
  const rb::Ref<ice_mass> ref(ice);
  EXPECT_LT(health(*b).m_CurrentHealth, before);  // the ball's own hit
  EXPECT_TRUE(health(*b).ice);
  EXPECT_FALSE(movement(*b).enabled());
  EXPECT_FALSE(shooting(*b).enabled());
  EXPECT_EQ(b->get_component<rb::Rigidbody>()->constraints(), 0u);
  EXPECT_FALSE(health(*b).arrow_canvas->active_self());
  struct Mark {
    double at;
    const char* text;
    bool frozen;
  };
  // Seconds after the freeze.
  const Mark marks[] = {{0.5, "3", true}, {1.5, "2", true}, {2.5, "1", true}, {2.75, "1", true}, {2.9, "1", false}};
  double now = 0;
  for (const Mark& m : marks) {
    step_seconds(m.at - now);
    now = m.at;
    SCOPED_TRACE(m.at);
    EXPECT_EQ(ice->timer_text->text, m.text);
    EXPECT_EQ(!movement(*b).enabled(), m.frozen);
    EXPECT_EQ(!shooting(*b).enabled(), m.frozen);
  }
  // Thawed: locks, flag, marker and a full magazine back; the block lingers.
  EXPECT_FALSE(health(*b).ice);
  EXPECT_EQ(b->get_component<rb::Rigidbody>()->constraints(), ice_mass::kDriveConstraints);
  EXPECT_EQ(shooting(*b).Magazine, shooting(*b).Magazine_first);
  EXPECT_TRUE(health(*b).arrow_canvas->active_self());
  EXPECT_EQ(events("thawed").size(), 1u);
  step_seconds(3.15 - now);
  EXPECT_TRUE(ref);
  step_seconds(0.1);
  EXPECT_FALSE(ref);
}

TEST_F(SpecialShotTest, IceTicksEachSecondAndCracksAsItBreaks) {
  duel();
  fire(Weapon::Ice);
  ASSERT_TRUE(step_until_event("frozen"));
  const rb::Ref<ice_mass> ice(block());
  ASSERT_TRUE(ice);
  ASSERT_TRUE(ice->ice_timer_sounds);
  const rb::Ref<rb::AudioSource> ticker(ice->ice_timer_sounds.get());
  const float first_crack_due = ice->wait_time;
  const rb::AudioClipPtr touch = ice->ice_touch;
  const double frozen_at = rb::Time::time();
  // Seconds after the freeze at which each sound started.
  std::vector<double> ticks;
  double first_crack = -1, crack = -1, block_gone = -1;
  uint64_t last_tick = 0;
  rb::Ref<rb::GameObject> crack_object;
  for (int f = 0; f < 4 * 60; ++f) {
    const double t = rb::Time::time() - frozen_at;
    if (ticker && ticker->main_voice().active && ticker->main_voice().id != last_tick) {
      last_tick = ticker->main_voice().id;
      ticks.push_back(t);
    }
    if (first_crack < 0 && ice && ice->source && !ice->source->one_shots().empty()) first_crack = t;
    if (crack < 0)
      if (rb::GameObject* c = rb::GameObject::find("IceCrack")) {
        crack = t;
        crack_object = c;
        // Not on the block: it is heard to its end after the block goes.
        EXPECT_EQ(c->transform().parent(), nullptr);
        ASSERT_EQ(c->get_component<rb::AudioSource>()->one_shots().size(), 1u);
        EXPECT_EQ(c->get_component<rb::AudioSource>()->one_shots()[0].clip, touch);
      }
    if (block_gone < 0 && !ice) block_gone = t;
    step();
  }
  ASSERT_EQ(ticks.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(ticks[i], i, 0.02) << "tick " << i;
  EXPECT_NEAR(first_crack, first_crack_due, 0.02);
  EXPECT_NEAR(crack, 3, 0.02);
  EXPECT_NEAR(block_gone, 3.2, 0.02);
  EXPECT_FALSE(crack_object);  // gone after its clip
}

TEST_F(SpecialShotTest, ASecondIceBallHurtsAFrozenTankButMakesNoSecondBlock) {
  duel();
  fire(Weapon::Ice);
  ASSERT_TRUE(step_until_event("frozen"));
  step_seconds(1.1);  // the cooldown is over
  const float before = health(*b).m_CurrentHealth;
  fire(Weapon::Ice);
  step_seconds(0.6);
  EXPECT_LT(health(*b).m_CurrentHealth, before);
  EXPECT_EQ(rb::GameObject::find_objects_of_type<ice_mass>().size(), 1u);
  EXPECT_EQ(events("frozen").size(), 1u);
}

TEST_F(SpecialShotTest, ATankThatDiesInTheIceComesBackWhole) {
  duel();
  fire(Weapon::Ice);
  ASSERT_TRUE(step_until_event("frozen"));
  const rb::Ref<ice_mass> ref(block());
  step();  // past the hit's short damage guard
  health(*b).TakeDamage(100);
  ASSERT_FALSE(b->active_self());
  step(2);
  EXPECT_FALSE(ref);  // the block went at once
  // What the freeze took is back, so the next life is not stuck.
  EXPECT_FALSE(health(*b).ice);
  EXPECT_EQ(b->get_component<rb::Rigidbody>()->constraints(), ice_mass::kDriveConstraints);
  EXPECT_TRUE(events("thawed").empty());
  // Brought back as the next round does: switched on, then given control.
  b->set_active(true);
  movement(*b).set_enabled(true);
  shooting(*b).set_enabled(true);
  step();
  EXPECT_TRUE(health(*b).arrow_canvas->active_self());
  EXPECT_FALSE(b->get_component<rb::Rigidbody>()->is_kinematic());
  const Vec3 up = b->transform().up();
  EXPECT_NEAR(up.y, 1, 1e-4f);
}

TEST_F(SpecialShotTest, AThawDuringARoundEndLeavesControlWithTheMatch) {
  duel();
  build_match();
  step();
  fire(Weapon::Ice);
  ASSERT_TRUE(step_until_event("frozen"));
  // The round ends while the tank is frozen: the match takes control away.
  match->ending = true;
  movement(*b).set_enabled(false);
  shooting(*b).set_enabled(false);
  step_seconds(3);
  EXPECT_FALSE(health(*b).ice);
  EXPECT_EQ(b->get_component<rb::Rigidbody>()->constraints(), ice_mass::kDriveConstraints);
  EXPECT_FALSE(movement(*b).enabled());
  EXPECT_FALSE(shooting(*b).enabled());
}

TEST_F(SpecialShotTest, DrunkControlsAreNotExtendedByASecondHit) {
  duel();
  fire(Weapon::Drunk);
  ASSERT_TRUE(step_until_event("drunk"));
  EXPECT_EQ(events("drunk")[0]["player"], 2);
  EXPECT_TRUE(movement(*b).drunk_mode);
  EXPECT_FALSE(health(*b).drunk == false);
  step_seconds(1.2);
  fire(Weapon::Drunk);
  step_seconds(0.6);  // the second ball has hit
  EXPECT_TRUE(movement(*b).drunk_mode);
  EXPECT_EQ(events("drunk").size(), 1u);
  step_seconds(1.1);  // 2.9 s after the first hit
  EXPECT_TRUE(movement(*b).drunk_mode);
  step_seconds(0.25);
  EXPECT_FALSE(movement(*b).drunk_mode);
}

TEST_F(SpecialShotTest, AFrozenTankCannotBeMadeDrunk) {
  duel();
  fire(Weapon::Ice);
  ASSERT_TRUE(step_until_event("frozen"));
  step_seconds(1.1);
  fire(Weapon::Drunk);
  step_seconds(0.6);
  EXPECT_FALSE(movement(*b).drunk_mode);
  EXPECT_TRUE(events("drunk").empty());
}

TEST_F(SpecialShotTest, LaserHurtsOncePerEntryAndNeverItsOwnTank) {
  duel();
  const float own = health(*a).m_CurrentHealth;
  const float before = health(*b).m_CurrentHealth;
  fire(Weapon::Laser);
  step_seconds(0.5);
  EXPECT_FLOAT_EQ(health(*b).m_CurrentHealth, before - 3);
  step_seconds(0.5);  // staying in the beam costs nothing more
  EXPECT_FLOAT_EQ(health(*b).m_CurrentHealth, before - 3);
  // Out of the beam and back in: hurt again.
  b->transform().set_position(Vec3(6, 0, 6));
  step(3);
  b->transform().set_position(Vec3(0, 0, 6));
  step(3);
  EXPECT_FLOAT_EQ(health(*b).m_CurrentHealth, before - 6);
  EXPECT_FLOAT_EQ(health(*a).m_CurrentHealth, own);
  ASSERT_EQ(events("laser_hit").size(), 2u);
  EXPECT_EQ(events("laser_hit")[0]["player"], 2);
  ASSERT_EQ(events("special_shot").size(), 1u);
  EXPECT_EQ(events("special_shot")[0]["type"], "Laser");
}

TEST_F(SpecialShotTest, ShrapnelBurstsIntoARingTurnedLikeTheFirstPlayersTank) {
  build_world();
  rb::GameObject& first = spawn(1, Vec3(-10, 0, 0), 90);
  rb::GameObject& second = spawn(2, Vec3(10, 0, 0), 0);
  step();
  shooting(second).bullet_type = Weapon::Shrapnel;
  shooting(second).Fire();
  ASSERT_EQ(shots().size(), 1u);
  EXPECT_EQ(shots()[0]->name(), "ShrapnelShell(Clone)");
  step_seconds(1.75);
  EXPECT_EQ(shots().size(), 1u);
  step_seconds(0.1);
  // The shell, the emitter and its fragments, all under the shot container.
  std::vector<rb::GameObject*> fragments;
  rb::GameObject* emitter = nullptr;
  for (rb::GameObject* s : shots()) {
    if (s->name() == "ShrapnelFragment(Clone)") fragments.push_back(s);
    if (s->name() == "SharapnelPosition(Clone)") emitter = s;
  }
  ASSERT_NE(emitter, nullptr);
  EXPECT_NEAR(emitter->transform().euler_angles().y, first.transform().euler_angles().y, 0.01f);
  ASSERT_EQ(fragments.size(), 8u);
  for (rb::GameObject* f : fragments) {
    EXPECT_FLOAT_EQ(f->get_component<Complete::ball_bullet>()->m_MaxLifeTime, 5);
    EXPECT_FALSE(f->get_component<Complete::ball_bullet>()->shoting);
    EXPECT_NEAR(glm::length(f->get_component<rb::Rigidbody>()->velocity()), 25.5f, 0.5f);
  }
  // One fragment leaves along the first player's heading (+z turned by 90).
  bool along = false;
  for (rb::GameObject* f : fragments) {
    const Vec3 v = glm::normalize(f->get_component<rb::Rigidbody>()->velocity());
    along = along || glm::dot(v, first.transform().forward()) > 0.99f;
  }
  EXPECT_TRUE(along);
  const rb::Ref<rb::GameObject> one(fragments[0]);
  step_seconds(4.8);
  EXPECT_TRUE(one);
  step_seconds(0.3);
  EXPECT_FALSE(one);
}

}  // namespace
}  // namespace rbtest
