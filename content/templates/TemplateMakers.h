#pragma once
// Makers of the templates, one family per file; Templates.cpp keeps what
// they make for the whole run.
#include <vector>

#include "common/WeaponKinds.h"
#include "platform/core/Template.h"
#include "powerups/bonus_manager.h"

namespace content::templates {

rb::Template make_tank_template();                  // TankTemplate.cpp
// Every tank's parts; `driven_by_player` adds the driving (TankMovement and
// what it switches: boost, reversed controls, track marks).
void build_tank(rb::GameObject& root, bool driven_by_player);   // TankTemplate.cpp
rb::Template make_computer_tank_template();         // ComputerTankTemplate.cpp
rb::Template make_preview_tank_template();          // TankTemplate.cpp
// The shell a weapon kind fires (the kinds whose gun makes a shell), from
// its entry in WeaponTemplates.cpp.
rb::Template make_shell(Complete::WeaponKind kind);  // ShellTemplates.cpp
rb::Template make_fragment_shell();                 // ShellTemplates.cpp: a shrapnel burst's balls
rb::Template make_heavy_shell();                    // ShellTemplates.cpp: the big computer tank's gun
rb::Template make_shell_effect();                   // ShellTemplates.cpp
std::vector<rb::Template> make_tank_explosions();   // ExplosionTemplates.cpp
rb::Template make_big_tank_explosion();             // ExplosionTemplates.cpp
rb::Template make_bomb_tank_explosion();            // ExplosionTemplates.cpp
rb::Template make_contact_effect();                 // ExplosionTemplates.cpp
rb::Template make_skidmarks();                      // TrackMarksTemplate.cpp
rb::Template make_wreck_mark();                     // WreckMarkTemplate.cpp
rb::Template make_missile();                        // MissileTemplates.cpp
rb::Template make_missile_marker();                 // MissileTemplates.cpp
rb::Template make_missile_explosion();              // MissileTemplates.cpp
rb::Template make_bonus_pickup();                   // BonusTemplates.cpp
bonus_manager::prefabs make_bonus_models();         // BonusTemplates.cpp
rb::Template make_ice_block();                      // SpecialShotTemplates.cpp
rb::Template make_shrapnel_burst();                 // SpecialShotTemplates.cpp
// The weapon kinds' pickup models (BonusTemplates.cpp), named by their
// entries in WeaponTemplates.cpp.
void shrapnel_model(rb::Transform& root);
void guided_model(rb::Transform& root);
void laser_model(rb::Transform& root);
void big_model(rb::Transform& root);
void ice_model(rb::Transform& root);
void drunk_model(rb::Transform& root);
void register_tank_demo();                          // TankDemo.cpp: the scene "tank-demo"
void register_powerup_demo();                       // PowerUpDemo.cpp: the scene "powerup-demo"

}  // namespace content::templates
