// The duel scene "2Player": the match controller, the arena loader and the
// fade, the camera rig, the interface and the touch controls, and the two
// tank records. The arena itself loads on top of it.
#include <memory>

#include "arena/scene_manager.h"
#include "common/GameNames.h"
#include "content/Registry.h"
#include "content/arena/Fader.h"
#include "content/scenes/BuiltinArena.h"
#include "content/scenes/CameraRig.h"
#include "content/scenes/MatchHud.h"
#include "content/scenes/MatchSpawns.h"
#include "content/scenes/TouchControls.h"
#include "content/templates/Templates.h"
#include "match/CameraControl.h"
#include "match/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiBuild.h"

namespace content {

namespace {

// Shown by the arena loader from the start of every arena load until the
// arena is in.
rb::Image& make_loading_panel(rb::Transform& canvas) {
  auto& panel = rb::ui::make_image(canvas, "LoadingPanel", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, nullptr,
                                   rb::Color(0.04f, 0.05f, 0.07f, 1));
  rb::ui::make_text(panel.transform(), "Text", {0.5f, 0.5f}, {0, 0}, {600, 80}, "LOADING", 44,
                    rb::Color(1, 1, 1, 0.7f));
  return panel;
}

void build_duel(rb::Scene&) {
  // The match controller first: its created and first-frame steps must have
  // run before the arena loader starts the match.
  auto& gm_obj = rb::GameObject::create("GameManager");
  auto& gm = gm_obj.add_component<Complete::GameManager>();
  gm.AI = false;

  Complete::CameraControl& rig = scenes::make_camera_rig();
  gm.m_CameraControl = &rig;
  rb::Transform& camera = rig.transform().child(0);

  for (int side = 1; side <= 2; ++side) {
    auto rec = std::make_shared<Complete::TankManager>();
    rec->tank_prefab = templates::tank();
    gm.m_Tanks.push_back(rec);
    const scenes::SpawnPlace& at = scenes::kMatchSpawns[side - 1];
    auto& point = rb::GameObject::create(side == 1 ? "SpawnPointP1" : "SpawnPointP2");
    point.transform().set_position(at.position);
    point.transform().set_euler_angles(rb::Vec3(0, at.yaw, 0));
    (side == 1 ? gm.p1_spawn_position : gm.p2_spawn_position).emplace_back(&point.transform());
  }

  // Touch controls below the messages, the winner screen over them, and the
  // loading panel and the fade over everything.
  auto& hud = rb::ui::make_canvas("HUD", 0);
  scenes::make_touch_controls(hud.transform(), 2);
  scenes::make_match_hud(gm, hud.transform(), camera);
  auto& top = rb::ui::make_canvas("Overlay", 10);
  rb::Image& loading = make_loading_panel(top.transform());
  gm.load = &arena::make_fader(top.transform());

  auto& loader_obj = rb::GameObject::create("SceneManager");
  auto& loader = loader_obj.add_component<scene_manager>();
  loader.loading_panel = &loading;
}

}  // namespace

void register_match_scenes(const GameOptions&) {
  rb::SceneManager::register_scene(scene_names::kTwoPlayer, build_duel);
  scenes::register_builtin_arena_if_none();
}

}  // namespace content
