#include "content/Content.h"

#include "content/Registry.h"
#include "content/icons/Icons.h"
#include "content/sounds/Sounds.h"

namespace content {

void register_content(const GameOptions& options) {
  // Every clip and icon is made up front, so none is made mid-frame the
  // first time it is played or shown.
  sounds::make_all();
  icons::make_all();
  register_templates();
  register_arena_scenes();
  register_match_scenes(options);
  // After the match scenes: the menu offers only the modes this build has.
  register_menu_scene();
  install_bots(options);
  install_trace(options);
  register_physics_demo();
  register_render_demo();
  register_ui_demo();
  register_adverts();
}

}  // namespace content
