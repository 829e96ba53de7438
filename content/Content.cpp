#include "content/Content.h"

#include "content/Registry.h"
#include "content/sounds/Sounds.h"
#include "match/MatchDigest.h"
#include "menus/VolumeSettings.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Scene.h"
#include "waves/heart_model.h"

namespace content {

void register_content(const GameOptions& options) {
  // Clips are synthesised only when they will be heard, ahead of play and
  // off the frame, so none is made mid-frame the first time it plays.
  if (auto* audio = rb::AudioService::instance()) audio->prepare(sounds::in_order_of_first_use());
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
  // The single player's hearts are part of what a match digest compares.
  Complete::add_digest_part(&heart_model::fold_all);
  // The stored volumes, from the first scene on (the settings page applies
  // a change at once).
  rb::SceneManager::add_loaded_callback([](rb::Scene&, rb::LoadMode) { volume_settings::apply(); });
}

}  // namespace content
