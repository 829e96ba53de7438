// Every weapon kind's templates, as the tank and the spawner get them: a kind
// whose gun makes a shell has one on the tank (carrying its effect), a kind
// drawn as a pickup has a model, and no other kind has either.
#include "powerups/PowerUpFixture.h"
#include "powerups/drunk_mode.h"
#include "powerups/ice_bonus.h"
#include "powerups/sharapnel_out.h"
#include "tank/ball_bullet.h"

namespace rbtest {
namespace {

// Which effect component a kind's shell carries: 'i'ce, 'd'runk,
// 's'hrapnel or none.
char effect_of(const rb::GameObject& shell) {
  if (shell.get_component<ice_bonus>()) return 'i';
  if (shell.get_component<drunk_mode>()) return 'd';
  if (shell.get_component<sharapnel_out>()) return 's';
  return '-';
}

TEST_F(PowerUpTest, EveryKindHasTheTemplatesItsRowAsksFor) {
  build_world();
  rb::GameObject& t = spawn(1, rb::Vec3(0), 0);
  step();
  const Complete::TankShooting& gun = shooting(t);
  const bonus_manager::prefabs& models = content::templates::bonus_models();
  const Complete::PerKind<char> effects = {{'-', 's', '-', '-', '-', 'i', 'd'}};
  for (const Complete::WeaponRow& row : Complete::kWeaponRows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(models.models[row.kind].valid(), row.bonus);
    const rb::Template& shell = gun.type.shells[row.kind];
    ASSERT_EQ(shell.valid(), Complete::fires_shell(row));
    if (!shell.valid()) continue;
    rb::GameObject& made = shell.instantiate(rb::Vec3(0, 1, 20), rb::quat_identity());
    EXPECT_NE(made.get_component<Complete::ball_bullet>(), nullptr);
    EXPECT_EQ(effect_of(made), effects[row.kind]);
    rb::destroy(made);
  }
}

}  // namespace
}  // namespace rbtest
