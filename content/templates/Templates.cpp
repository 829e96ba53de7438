/*
 * Builds the templates once and hands them out by const reference for the rest of the run. The
 * accessors all go through lib(), whose first call constructs a single Library by running the
 * makers. Shells sit in a table indexed by weapon kind, and the named shell accessors are lookups
 * into it. register_templates() forces that construction up front, then registers the two demo
 * scenes.
 */
#include "content/templates/Templates.h"

#include "content/Registry.h"
#include "content/templates/TemplateMakers.h"

namespace content::templates {

namespace {

using Complete::WeaponKind;

// The shell of every kind whose gun makes one.
Complete::PerKind<rb::Template> make_shells() {
  // Kinds that fail fires_shell keep a default-made, empty template. The tank's build_weapons asks
  // shell_of for every row without checking, so each kind needs an entry here even when it has no
  // shell.
  Complete::PerKind<rb::Template> shells;
  for (const Complete::WeaponRow& row : Complete::kWeaponRows)
    if (Complete::fires_shell(row)) shells[row.kind] = make_shell(row.kind);
  return shells;
}

// Every template of this family, made on first use. Templates copy each
// other only when a copy is made, so the order of making does not matter.
struct Library {
  // These initialisers run inside lib()'s first call. A maker may use the accessors in the builder
  // it stores, as build_tank does, but must not call one while making its template: that would
  // re-enter lib() during its own initialisation, which is undefined behaviour.
  rb::Template tank = make_tank_template();
  rb::Template computer_tank = make_computer_tank_template();
  rb::Template preview_tank = make_preview_tank_template();
  Complete::PerKind<rb::Template> shells = make_shells();
  rb::Template shrapnel_fragment = make_fragment_shell();
  rb::Template heavy_shell = make_heavy_shell();
  rb::Template shell_effect = make_shell_effect();
  std::vector<rb::Template> tank_explosions = make_tank_explosions();
  rb::Template big_tank_explosion = make_big_tank_explosion();
  rb::Template bomb_tank_explosion = make_bomb_tank_explosion();
  rb::Template contact_effect = make_contact_effect();
  rb::Template wreck_mark = make_wreck_mark();
  rb::Template skidmarks = make_skidmarks();
  rb::Template missile = make_missile();
  rb::Template missile_marker = make_missile_marker();
  rb::Template missile_explosion = make_missile_explosion();
  rb::Template bonus_pickup = make_bonus_pickup();
  bonus_manager::prefabs bonus_models = make_bonus_models();
  rb::Template ice_block = make_ice_block();
  rb::Template shrapnel_burst = make_shrapnel_burst();
};

const Library& lib() {
  // Initialised once, even if several threads arrive together, and kept until the program exits,
  // so references from the accessors stay valid.
  static const Library l;
  return l;
}

}  // namespace

const rb::Template& tank() { return lib().tank; }
const rb::Template& computer_tank() { return lib().computer_tank; }
const rb::Template& heavy_shell() { return lib().heavy_shell; }
const rb::Template& preview_tank() { return lib().preview_tank; }
// Can be an empty template, for a kind whose gun makes no shell.
const rb::Template& shell_of(WeaponKind kind) { return lib().shells[kind]; }
const rb::Template& shell() { return shell_of(WeaponKind::Normal); }
const rb::Template& big_shell() { return shell_of(WeaponKind::Big); }
const rb::Template& shrapnel_shell() { return shell_of(WeaponKind::Shrapnel); }
const rb::Template& shrapnel_fragment() { return lib().shrapnel_fragment; }
const rb::Template& ice_shell() { return shell_of(WeaponKind::Ice); }
const rb::Template& drunk_shell() { return shell_of(WeaponKind::Drunk); }
const rb::Template& shell_effect() { return lib().shell_effect; }
const std::vector<rb::Template>& tank_explosions() { return lib().tank_explosions; }
const rb::Template& big_tank_explosion() { return lib().big_tank_explosion; }
const rb::Template& bomb_tank_explosion() { return lib().bomb_tank_explosion; }
const rb::Template& contact_effect() { return lib().contact_effect; }
const rb::Template& wreck_mark() { return lib().wreck_mark; }
const rb::Template& skidmarks() { return lib().skidmarks; }
const rb::Template& missile() { return lib().missile; }
const rb::Template& missile_marker() { return lib().missile_marker; }
const rb::Template& missile_explosion() { return lib().missile_explosion; }
const rb::Template& bonus_pickup() { return lib().bonus_pickup; }
const bonus_manager::prefabs& bonus_models() { return lib().bonus_models; }
const rb::Template& ice_block() { return lib().ice_block; }
const rb::Template& shrapnel_burst() { return lib().shrapnel_burst; }

}  // namespace content::templates

namespace content {

// The result is discarded because the call matters only for building the library now instead of at
// the first accessor.
void register_templates() {
  (void)templates::lib();
  templates::register_tank_demo();
  templates::register_powerup_demo();
}

}  // namespace content
