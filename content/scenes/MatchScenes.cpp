// The match scenes: the duel "2Player" and single player "1Player". Each
// holds the match controller, the arena loader and the fade, the camera rig,
// the interface and the touch controls, and its tank records; the arena
// itself loads on top.
#include "common/GameNames.h"
#include "content/Registry.h"
#include "content/scenes/BuiltinArena.h"
#include "content/scenes/MatchScene.h"
#include "content/scenes/SinglePlayerScene.h"
#include "content/templates/Templates.h"
#include "platform/core/Scene.h"

namespace content {

namespace {

void build_duel(rb::Scene&) {
  scenes::MatchSetup setup;
  setup.tanks = {templates::tank(), templates::tank()};
  scenes::finish_match_scene(scenes::begin_match_scene(setup));
}

}  // namespace

void register_match_scenes(const GameOptions&) {
  rb::SceneManager::register_scene(scene_names::kTwoPlayer, build_duel);
  rb::SceneManager::register_scene(scene_names::kOnePlayer, scenes::build_single_player);
  scenes::register_builtin_arena_if_none();
}

}  // namespace content
