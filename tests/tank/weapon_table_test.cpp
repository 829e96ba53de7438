// Each weapon kind fired once from a real tank: the muzzle it shows, what
// the shot makes, whether it takes a round and is linked back to the gun,
// how long the gun cools down, and what the gun holds afterwards.
#include <string>

#include "tank/ShootImprovedTracer.h"
#include "tank/TankFixture.h"
#include "tank/ball_bullet.h"

namespace rbtest {
namespace {

using Weapon = Complete::TankShooting::bullet_types;
using M = Complete::WeaponMuzzle;

struct Case {
  Weapon kind;
  const char* name;
  M muzzle;
  const char* shell;  // the shell made, or "" for the launcher's missile and the beam
  int magazine_after;
  bool linked;
  double cooldown;
  Weapon held_after;  // straight after the shot
};

const Case kCases[] = {
    {Weapon::Normal, "Normal", M::normal, "Shell(Clone)", 4, true, 0.75, Weapon::Normal},
    {Weapon::Shrapnel, "Shrapnel", M::Shrapnel, "ShrapnelShell(Clone)", 5, false, 1, Weapon::Normal},
    {Weapon::Guided, "Guided", M::Guided, "", 5, false, 1, Weapon::Normal},
    {Weapon::Laser, "Laser", M::Laser, "", 5, false, 2, Weapon::Laser},
    {Weapon::Big, "Big", M::Big, "BigShell(Clone)", 5, true, 1, Weapon::Normal},
    {Weapon::Ice, "Ice", M::normal, "IceShell(Clone)", 5, true, 1, Weapon::Normal},
    {Weapon::Drunk, "Drunk", M::normal, "DrunkShell(Clone)", 5, true, 1, Weapon::Normal},
};

class WeaponTable : public TankTest, public testing::WithParamInterface<Case> {};

TEST_P(WeaponTable, FiresAsTheKindsRowSays) {
  const Case& c = GetParam();
  build_world();
  rb::GameObject& t = spawn(1, rb::Vec3(0), 0);
  step();
  auto& s = shooting(t);
  s.bullet_type = c.kind;
  s.chance_muzzle(c.kind);
  for (M m : {M::normal, M::Shrapnel, M::Big, M::Laser, M::Guided})
    EXPECT_EQ(s.muzzle.of(m)->active_self(), m == c.muzzle);

  s.Fire();
  EXPECT_EQ(events("shot").back()["weapon"], c.name);
  EXPECT_EQ(events("special_shot").size(), c.kind == Weapon::Normal ? 0u : 1u);
  EXPECT_EQ(s.Magazine, c.magazine_after);
  EXPECT_EQ(s.bullet_type, c.held_after);
  if (*c.shell) {
    ASSERT_EQ(shots().size(), 1u);
    EXPECT_EQ(shots()[0]->name(), c.shell);
    auto* ball = shots()[0]->get_component<Complete::ball_bullet>();
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->shoting.get() == &s, c.linked);
  } else if (c.kind == Weapon::Laser) {
    EXPECT_TRUE(shots().empty());  // the beam is the tank's own
  }
  EXPECT_EQ(s.type.Laser->active_self(), c.kind == Weapon::Laser);
  EXPECT_EQ(s.type.Guided->game_object().active_self(), c.kind == Weapon::Guided);

  step_seconds(c.cooldown - 0.05);
  EXPECT_TRUE(s.m_Fired) << "cooled down early";
  step_seconds(0.1);
  EXPECT_FALSE(s.m_Fired) << "still cooling down";
  EXPECT_EQ(s.bullet_type, Weapon::Normal);
  EXPECT_TRUE(s.muzzle.normal()->active_self());
  EXPECT_FALSE(s.type.Laser->active_self());
}

INSTANTIATE_TEST_SUITE_P(Kinds, WeaponTable, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace rbtest
