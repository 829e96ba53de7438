/*
 * Builds one table from weapon kind to shell look, hit effect and pickup model, and hands out its
 * rows by reference. The small functions at the top are the effects: a row stores one as a plain
 * function pointer, and calling it with a shell adds the component that acts on a hit. Rows
 * without an effect hold null there, and the Normal row has no pickup model either.
 */
#include "content/templates/WeaponTemplates.h"

#include "common/Tuning.h"
#include "content/templates/TemplateMakers.h"
#include "content/templates/Templates.h"
#include "platform/core/GameObject.h"
#include "powerups/drunk_mode.h"
#include "powerups/ice_bonus.h"
#include "powerups/sharapnel_out.h"

namespace content::templates {

namespace {

using Complete::WeaponKind;

void freezes(rb::GameObject& shell) { shell.add_component<ice_bonus>().IceMass = ice_block(); }
void reverses_controls(rb::GameObject& shell) { shell.add_component<drunk_mode>(); }
void bursts(rb::GameObject& shell) { shell.add_component<sharapnel_out>().pos = shrapnel_burst(); }

// The special shells are a little larger than a plain one and take their
// pickup's colours, so a player sees what is coming.
Complete::PerKind<WeaponTemplates> make_table() {
  Complete::PerKind<WeaponTemplates> t;
  t[WeaponKind::Normal] = {{"Shell", 0.26f, tuning::kShellDamage, rb::Color(1, 0.72f, 0.15f)}, nullptr, nullptr, nullptr};
  t[WeaponKind::Shrapnel] = {{"ShrapnelShell", 0.36f, tuning::kShellDamage, rb::Color(1, 0.6f, 0.6f)}, bursts,
                             "BonusShrapnel", shrapnel_model};
  // Guided and Laser copy the Normal row's shell, so that row must be filled before them; changing
  // its 0.26 radius changes theirs too.
  t[WeaponKind::Guided] = {t[WeaponKind::Normal].shell, nullptr, "BonusGuided", guided_model};
  t[WeaponKind::Laser] = {t[WeaponKind::Normal].shell, nullptr, "BonusLaser", laser_model};
  t[WeaponKind::Big] = {{"BigShell", 0.4f, tuning::kBigShellDamage, rb::Color(0.95f, 0.42f, 0.05f)}, nullptr,
                        "BonusBig", big_model};
  t[WeaponKind::Ice] = {{"IceShell", 0.38f, tuning::kShellDamage, rb::Color(0.2f, 0.8f, 1)}, freezes, "BonusIce",
                        ice_model};
  t[WeaponKind::Drunk] = {{"DrunkShell", 0.38f, tuning::kShellDamage, rb::Color(0.75f, 0.35f, 1)},
                          reverses_controls, "BonusDrunk", drunk_model};
  return t;
}

}  // namespace

const WeaponTemplates& weapon_templates(WeaponKind kind) {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // returned row.
  static const Complete::PerKind<WeaponTemplates> table = make_table();
  return table[kind];
}

}  // namespace content::templates
