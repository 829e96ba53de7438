#include "content/Content.h"

#include "content/Registry.h"

namespace content {

void register_content(const GameOptions& options) {
  register_templates();
  register_arena_scenes();
  register_match_scenes(options);
  install_bots(options);
  register_physics_demo();
  register_render_demo();
  register_ui_demo();
}

}  // namespace content
