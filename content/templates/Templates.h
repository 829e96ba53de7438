#pragma once
// The templates of the tank and everything it fires or leaves behind. They
// are made by register_templates() (content/Registry.h) and stay for the
// whole run; scenes and other templates copy them through these accessors.
#include <memory>
#include <vector>

#include "platform/core/Template.h"
#include "powerups/bonus_manager.h"

namespace rb {
class Material;
class Texture;
}  // namespace rb

namespace content::templates {

// The tank's body; what play is tuned by (damages, speeds, times) is in
// common/Tuning.h.
inline constexpr float kTankMass = 2;            // with drag 4 a contact push moves a tank about a unit
inline constexpr float kTankDrag = 4;

// The player tank: hull, turret and the five muzzles in the player's
// colour, two tracks with track-mark emitters, firing points, the health bar,
// smoke, fire, hit flash, marker, heal indicator, laser beam and missile
// launcher, engine and shot sounds; layer "Players".
const rb::Template& tank();
// The menu's preview of the tank: the painted body and its five gun models
// (children "MuzzleNormal", "MuzzleBig", "MuzzleShrapnel", "MuzzleLaser",
// "MuzzleGuided"; only the normal one active), with no behaviour.
const rb::Template& preview_tank();

// The computer's tank "AITankChaser": the same tank without its driving,
// plus a navigation agent, the StateController with the shared brain, its
// eyes and the bomb kind's sparks ("electrick"). Then what the waves give
// the big kind: its camouflage texture and its heavier normal shell.
const rb::Template& computer_tank();
const std::shared_ptr<rb::Texture>& soldier_texture();
const rb::Template& heavy_shell();

// Ball shells (each carries ball_bullet) and the effect a shell leaves.
// shell_of(kind) is the shell a kind fires (empty for the launcher's and
// the beam's kinds); the others name some of them and the shrapnel burst's
// fragment.
const rb::Template& shell_of(Complete::WeaponKind kind);
const rb::Template& shell();
const rb::Template& big_shell();
const rb::Template& shrapnel_shell();
const rb::Template& shrapnel_fragment();
const rb::Template& ice_shell();
const rb::Template& drunk_shell();
const rb::Template& shell_effect();

// A tank's death explosions (carrying explention), one chosen at random per
// death, and the big and bomb computer tanks' own.
const std::vector<rb::Template>& tank_explosions();
const rb::Template& big_tank_explosion();
const rb::Template& bomb_tank_explosion();

// Sparks where two tanks touch.
const rb::Template& contact_effect();
// The burnt patch left where a tank was destroyed.
const rb::Template& wreck_mark();
// One tank's track-mark renderer.
const rb::Template& skidmarks();

// The guided missile, the marker it homes on and its blast (ShellExplosion).
const rb::Template& missile();
const rb::Template& missile_marker();
const rb::Template& missile_explosion();

// Power-ups: the pickup (carrying bonus), the model of each kind, the ice
// block a frozen tank sits in, and the shrapnel burst's emitter.
const rb::Template& bonus_pickup();
const bonus_manager::prefabs& bonus_models();
const rb::Template& ice_block();
const rb::Template& shrapnel_burst();
// The glowing rim every pickup shares (one material: changing it changes all).
const std::shared_ptr<rb::Material>& bonus_rim_material();

}  // namespace content::templates
