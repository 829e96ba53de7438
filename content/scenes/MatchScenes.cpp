// The match scenes: the duel "2Player" and single player "1Player". Each
// holds the match controller, the arena loader and the fade, the camera rig,
// the interface and the touch controls, and its tank records; the arena
// itself loads on top.
#include "common/GameNames.h"
#include "common/Tuning.h"
#include "content/Registry.h"
#include "content/scenes/BuiltinArena.h"
#include "content/scenes/MatchScene.h"
#include "content/scenes/SinglePlayerScene.h"
#include "content/sounds/Sounds.h"
#include "content/templates/HeartTemplate.h"
#include "content/templates/Templates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "waves/heart_manager.h"

namespace content {

namespace {

void build_duel(rb::Scene&) {
  scenes::MatchSetup setup;
  setup.tanks = {templates::tank(), templates::tank()};
  scenes::MatchParts parts = scenes::begin_match_scene(setup);
  auto& hearts = rb::GameObject::create("HeartManager").add_component<heart_manager>();
  hearts.heart = templates::heart();
  hearts.heart_second = tuning::kDuelHeartInterval;
  hearts.spawn_sound = sounds::get(sounds::kHeartSpawn);
  scenes::finish_match_scene(parts);
}

}  // namespace

void register_match_scenes(const GameOptions&) {
  rb::SceneManager::register_scene(scene_names::kTwoPlayer, build_duel);
  rb::SceneManager::register_scene(scene_names::kOnePlayer, scenes::build_single_player);
  scenes::register_builtin_arena_if_none();
}

}  // namespace content
