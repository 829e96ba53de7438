#pragma once
// One registration function per part of the game's data. Each lives beside
// the data it registers; register_content() calls them all in this order, so
// templates exist before the scenes that copy them.
#include "content/Content.h"

namespace content {

void register_templates();                                // content/templates/
void register_arena_scenes();                             // content/arena/: Startup and the arenas
void register_menu_scene();                               // content/menu/: MobilMenu
void register_match_scenes(const GameOptions& options);   // content/scenes/: the match scenes
void install_bots(const GameOptions& options);           // content/scenes/Bots.cpp: --bots autopilots
void install_trace(const GameOptions& options);          // content/scenes/Trace.cpp: --trace snapshots
void register_physics_demo();                             // content/demos/PhysicsDemo.cpp
void register_render_demo();                              // content/demos/RenderDemo.cpp
void register_ui_demo();                                  // content/demos/UiDemo.cpp
void register_adverts();                                  // content/adverts/: the built-in adverts

}  // namespace content
