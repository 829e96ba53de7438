// What flies: a shell's life and the round it returns, what it does on
// contact, the area blast, and the guided missile's ways to end.
#include <set>

#include "arena/scence_type.h"
#include "content/sounds/Sounds.h"
#include "content/templates/Templates.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "common/MatchState.h"
#include "tank/Improved_Tracer.h"
#include "tank/ShellExplosion.h"
#include "tank/ShootImprovedTracer.h"
#include "tank/TankFixture.h"
#include "tank/ball_bullet.h"

namespace rbtest {
namespace {

using rb::Vec3;
namespace tpl = content::templates;

TEST_F(TankTest, ShellThatHitsNothingReturnsItsRoundThenEndsOnTime) {
  build_world();
  rb::GameObject& t = spawn(1, Vec3(0), 0);
  step();
  auto& s = shooting(t);
  s.Fire();
  ASSERT_EQ(shots().size(), 1u);
  rb::Ref<rb::GameObject> ball = shots()[0];
  auto shell_effects = [&] {
    int n = 0;
    for (rb::Transform* c : ball->transform().children()) n += c->game_object().name() == "ShellEffect(Clone)";
    return n;
  };
  step_seconds(1.45);
  EXPECT_EQ(s.Magazine, 4);
  step_seconds(0.1);  // 1.5 s: the end sound and the round
  EXPECT_EQ(s.Magazine, 5);
  EXPECT_EQ(shell_effects(), 0);
  step_seconds(0.3);  // 1.8 s: the end effect rides on the shell
  ASSERT_TRUE(ball);
  EXPECT_EQ(shell_effects(), 1);
  step_seconds(0.2);  // 2 s: gone, and its effect with it
  EXPECT_FALSE(ball);
  EXPECT_EQ(count_named("ShellEffect(Clone)"), 0);
  EXPECT_EQ(s.Magazine, 5);
}

TEST_F(TankTest, ShellEndsWithTheArenaThemesSound) {
  build_world();
  rb::GameObject& t = spawn(1, Vec3(0), 0);
  step();
  const rb::AudioClipPtr ice = content::sounds::get(content::sounds::kShellEndIce);
  scence_type::selected_clip = ice;
  shooting(t).Fire();
  step();
  ASSERT_EQ(shots().size(), 1u);
  EXPECT_EQ(shots()[0]->get_component<Complete::ball_bullet>()->clip, ice);
  scence_type::selected_clip = nullptr;
}

TEST_F(TankTest, EachBounceOffAWallTinksOnceAndIsAnEvent) {
  build_world();
  // A wall ahead, made of two blocks meeting where the shell strikes, and a
  // wall behind: the shell goes to and fro between them.
  for (rb::GameObject* wall : {&add_block(Vec3(-1, 1, 5), Vec3(2, 2, 0.5f), rb::Layers::kWall),
                                &add_block(Vec3(1, 1, 5), Vec3(2, 2, 0.5f), rb::Layers::kWall),
                                &add_block(Vec3(0, 1, -5), Vec3(4, 2, 0.5f), rb::Layers::kWall)})
    wall->get_component<rb::BoxCollider>()->set_bounciness(1);  // as the arena's walls
  step();
  rb::GameObject& shell = tpl::shell().instantiate(Vec3(0, 1, 0), rb::quat_identity());
  shell.get_component<rb::Rigidbody>()->set_velocity(Vec3(0, 0, 15));
  rb::Ref<rb::GameObject> ball = &shell;
  auto* source = shell.get_component<rb::AudioSource>();
  ASSERT_TRUE(source);
  EXPECT_TRUE(source->spatial()) << "heard from where it bounced";
  const rb::AudioClipPtr tink = content::sounds::get(content::sounds::kTink);
  std::set<uint64_t> tinks;  // voices, by id
  const double end = rb::Time::time() + 1.4;
  while (ball && rb::Time::time() < end) {
    step();
    if (!ball) break;
    for (const auto& v : source->one_shots())
      if (v.clip == tink) tinks.insert(v.id);
  }
  const auto bounces = events("shell_bounce");
  ASSERT_GE(bounces.size(), 2u) << "off the seam ahead, then off the wall behind";
  EXPECT_EQ(bounces.size(), tinks.size()) << "one sound per bounce";
  for (size_t i = 1; i < bounces.size(); ++i)
    EXPECT_GT(bounces[i]["t"].get<double>() - bounces[i - 1]["t"].get<double>(), 0.2) << "never twice for one bounce";
}

TEST_F(TankTest, NormalShellHitsTheOtherTankForAQuarterOfItsHealth) {
  build_world();
  rb::GameObject& a = spawn(1, Vec3(0, 0, -4), 0);
  rb::GameObject& b = spawn(2, Vec3(0, 0, 4), 180);
  step();
  shooting(a).Fire();
  step_seconds(1);
  ASSERT_EQ(events("hit").size(), 1u);
  EXPECT_EQ(events("hit")[0]["player"], 2);
  EXPECT_FLOAT_EQ(health(b).m_CurrentHealth, 12 - tuning::kShellDamage);
  EXPECT_GT(health(b).m_CurrentHealth, 0);  // one hit never kills
  EXPECT_TRUE(shots().empty());
  EXPECT_EQ(shooting(a).Magazine, 5);  // the round came back on the hit
  EXPECT_EQ(count_named("ShellEffect(Clone)"), 1);  // left where it hit
  step_seconds(1.1);
  EXPECT_EQ(count_named("ShellEffect(Clone)"), 0);  // and it ends itself
}

TEST_F(TankTest, ShellStopperEndsALinkedShellOnlyWhileTheMagazineIsShort) {
  build_world();
  rb::GameObject& t = spawn(1, Vec3(0), 0);
  add_block(Vec3(0, 1, 6), Vec3(4, 2, 0.5f), rb::Layers::kBallLimit);
  step();
  auto& s = shooting(t);
  s.Fire();
  step_seconds(0.6);
  EXPECT_TRUE(shots().empty());
  EXPECT_EQ(s.Magazine, 5);

  // A shell with no shooter (a shrapnel fragment) keeps flying.
  rb::GameObject& frag = tpl::shrapnel_fragment().instantiate(s.m_FireTransform->position(), rb::quat_identity());
  frag.get_component<rb::Rigidbody>()->set_velocity(Vec3(0, 0, 15));
  rb::Ref<rb::GameObject> f = &frag;
  step_seconds(0.6);
  EXPECT_TRUE(f);
  EXPECT_FALSE(f->destroy_requested());
}

TEST_F(TankTest, ShellTouchingATankWithoutHealthStillEnds) {
  build_world();
  rb::GameObject& t = spawn(1, Vec3(0), 0);
  rb::GameObject& dummy = add_block(Vec3(0, 1, 5), Vec3(2, 2, 1), rb::Layers::kPlayers);
  (void)dummy;
  step();
  shooting(t).Fire();
  step_seconds(0.5);
  EXPECT_TRUE(shots().empty());
  EXPECT_EQ(shooting(t).Magazine, 5);
  EXPECT_EQ(count_named("ShellEffect(Clone)"), 1);
}

TEST_F(TankTest, BlastGivesEveryTankInRangeTheFullDamage) {
  build_world();
  rb::GameObject& near = spawn(1, Vec3(0, 0, 1.5f), 0);
  rb::GameObject& far = spawn(2, Vec3(0, 0, -4.2f), 0);
  rb::GameObject& out = spawn(2, Vec3(0, 0, 12), 0);
  step();
  tpl::missile_explosion().instantiate(Vec3(0, 0.8f, 0), rb::quat_identity());
  step(3);
  EXPECT_FLOAT_EQ(health(near).m_CurrentHealth, 12 - tuning::kMissileDamage);
  EXPECT_FLOAT_EQ(health(far).m_CurrentHealth, 12 - tuning::kMissileDamage);
  EXPECT_FLOAT_EQ(health(out).m_CurrentHealth, 12);
  EXPECT_EQ(count_named("MissileExplosion(Clone)"), 0);
  EXPECT_EQ(count_named("Blast"), 1);  // the effect outlives the blast
  // Pushed away from the centre.
  step(10);
  EXPECT_LT(far.transform().position().z, -4.3f);
  EXPECT_GT(near.transform().position().z, 1.6f);
}

TEST_F(TankTest, BlastThatNothingTouchesFadesOutHarmlessly) {
  build_world();
  rb::GameObject& t = spawn(1, Vec3(0, 0, 4), 0);
  step();
  tpl::missile_explosion().instantiate(Vec3(0, 0.8f, -3), rb::quat_identity());
  step_seconds(1.9);
  EXPECT_EQ(count_named("MissileExplosion(Clone)"), 1);
  step_seconds(0.2);
  EXPECT_EQ(count_named("MissileExplosion(Clone)"), 0);
  EXPECT_EQ(count_named("Blast"), 0);
  EXPECT_FLOAT_EQ(health(t).m_CurrentHealth, 12);
}

class MissileTest : public TankTest {
 protected:
  rb::GameObject* a = nullptr;
  rb::GameObject* b = nullptr;
  rb::Ref<rb::GameObject> missile;

  // Player 1 fires a guided shot at player 2, `gap` units ahead.
  void launch(float gap) {
    build_world();
    a = &spawn(1, Vec3(0, 0, 0), 0);
    b = &spawn(2, Vec3(0, 0, gap), 180);
    step();
    shooting(*a).bullet_type = Complete::TankShooting::bullet_types::Guided;
    shooting(*a).Fire();
    missile = rb::GameObject::find("GuidedMissile(Clone)");
    ASSERT_TRUE(missile);
  }
  // Frames until the missile has gone off (at most `seconds`).
  double until_gone(double seconds) {
    const double start = rb::Time::time();
    while (missile && rb::Time::time() - start < seconds) step();
    return rb::Time::time() - start;
  }
};

TEST_F(MissileTest, HomesOnTheMarkedTankAndBlastsIt) {
  launch(14);
  // The target moves off the line of fire; the missile follows the marker.
  b->transform().set_position(Vec3(6, 0, 14));
  const double t = until_gone(6);
  EXPECT_LT(t, 3);
  EXPECT_FALSE(missile);
  step(3);
  EXPECT_FLOAT_EQ(health(*b).m_CurrentHealth, 12 - tuning::kMissileDamage);
  EXPECT_FLOAT_EQ(health(*a).m_CurrentHealth, 12);
  EXPECT_EQ(count_named("MissileTarget(Clone)"), 0);  // the marker goes with it
}

TEST_F(MissileTest, GoesOffInItsNextFrameWhenTheMarkerIsGone) {
  launch(30);
  step(5);
  rb::destroy(shooting(*a).type.Guided->TargetObject.get());
  step();  // the marker is destroyed at the end of this frame
  ASSERT_TRUE(missile);
  const Vec3 at = missile->transform().position();
  step();
  EXPECT_FALSE(missile);
  EXPECT_EQ(count_named("MissileExplosion(Clone)"), 1);
  rb::GameObject* boom = rb::GameObject::find("MissileExplosion(Clone)");
  ASSERT_NE(boom, nullptr);
  EXPECT_LT(glm::length(boom->transform().position() - at), 0.5f);
}

TEST_F(MissileTest, ExpiresWhenItCannotReachItsTarget) {
  launch(30);
  // Out of reach: its marker rides on a tank far above the arena.
  b->get_component<rb::Rigidbody>()->set_is_kinematic(true);
  b->transform().set_position(Vec3(0, 200, 30));
  ASSERT_EQ(missile->get_component<Improved_Tracer>()->TimeTillExpire, 6);
  EXPECT_NEAR(until_gone(10), 6.0, 0.1);
  EXPECT_FALSE(missile);
}

TEST_F(MissileTest, GoesOffOnAWallInTheWay) {
  launch(20);
  add_block(Vec3(0, 1, 8), Vec3(6, 3, 0.5f), rb::Layers::kWall);
  until_gone(3);
  EXPECT_FALSE(missile);
  rb::GameObject* boom = rb::GameObject::find("MissileExplosion(Clone)");
  ASSERT_NE(boom, nullptr);
  EXPECT_NEAR(boom->transform().position().z, 8, 1.0f);
  step(3);
  EXPECT_FLOAT_EQ(health(*b).m_CurrentHealth, 12);  // far beyond the blast
}

// A round end empties the shots' container: a missile in the air goes with
// the shells, and so does the marker riding on its target, so nothing
// fired in one round can hit anyone after it.
TEST_F(MissileTest, ARoundEndClearsMissilesWithTheShells) {
  launch(30);
  step(5);
  ASSERT_TRUE(missile);
  EXPECT_EQ(missile->transform().parent(), Complete::MatchState::bullet_parent.get());
  ASSERT_EQ(count_named("MissileTarget(Clone)"), 1);
  rb::destroy_children(*Complete::MatchState::bullet_parent);
  step();
  EXPECT_FALSE(missile);
  step_seconds(4);
  EXPECT_EQ(count_named("MissileTarget(Clone)"), 0);
  EXPECT_EQ(count_named("MissileExplosion(Clone)"), 0);
  EXPECT_FLOAT_EQ(health(*b).m_CurrentHealth, 12);
}

// A tank that dies while its guided shot cools down leaves its launcher out
// (the cooldown that puts it away stops with the tank). The other tank's
// next missile must still follow its own launcher's marker, not take the
// dead tank's by the tag, find no marker there and go off on its shooter.
TEST_F(MissileTest, LauncherOfATankThatDiedDoesNotCaptureTheNextMissile) {
  launch(14);
  step(10);
  health(*a).TakeDamage(100);
  ASSERT_FALSE(a->active_self());
  step_seconds(3);
  a->set_active(true);  // back for the next round
  step();
  const float b_before = health(*b).m_CurrentHealth;
  auto& sb = shooting(*b);
  sb.bullet_type = Complete::TankShooting::bullet_types::Guided;
  sb.Fire();
  missile = rb::GameObject::find("GuidedMissile(Clone)");
  ASSERT_TRUE(missile);
  until_gone(4);
  step(3);
  EXPECT_FLOAT_EQ(health(*a).m_CurrentHealth, 12 - tuning::kMissileDamage);
  EXPECT_FLOAT_EQ(health(*b).m_CurrentHealth, b_before);
}

// Both tanks' launchers out at once (two guided shots within a cooldown):
// each missile still follows the marker its own launcher placed.
TEST_F(MissileTest, TwoMissilesInTheAirEachFollowTheirOwnLaunchersMarker) {
  launch(14);
  b->transform().set_position(Vec3(8, 0, 14));  // off the first missile's line
  step(5);
  auto& sb = shooting(*b);
  sb.bullet_type = Complete::TankShooting::bullet_types::Guided;
  sb.Fire();
  ASSERT_TRUE(shooting(*a).type.Guided->game_object().active_self());
  step_seconds(4);
  EXPECT_EQ(count_named("GuidedMissile(Clone)"), 0);
  EXPECT_FLOAT_EQ(health(*a).m_CurrentHealth, 12 - tuning::kMissileDamage);
  EXPECT_FLOAT_EQ(health(*b).m_CurrentHealth, 12 - tuning::kMissileDamage);
}

}  // namespace
}  // namespace rbtest
