/*
 * Builds a match scene in two steps, so that a mode can add its own objects between them. The
 * first step creates the match controller and hands it to the camera, HUD and pause builders,
 * which store their objects in its fields for later builders to read. The returned parts are plain
 * pointers to scene objects, and the second step uses them to put the loading panel and fade on
 * top and attach the arena loader.
 */
#include "content/scenes/MatchScene.h"

#include <memory>

#include "ads/InterstitialAds.h"
#include "arena/scene_manager.h"
#include "content/arena/Fader.h"
#include "content/scenes/BonusHud.h"
#include "content/scenes/BonusSpawner.h"
#include "content/scenes/CameraRig.h"
#include "content/scenes/MatchHud.h"
#include "content/scenes/MatchSpawns.h"
#include "content/scenes/PausePanel.h"
#include "content/scenes/ReplayBar.h"
#include "content/scenes/TouchControls.h"
#include "match/CameraControl.h"
#include "match/GameManager.h"
#include "match/Replays.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiBuild.h"

namespace content::scenes {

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

// `side` must be 1 or 2, as it indexes the table unchecked: side 2 reads entry 1, giving (6, 0,
// 29) turned 180 degrees.
rb::Transform& spawn_point(int side) {
  const SpawnPlace& at = kMatchSpawns[side - 1];
  auto& point = rb::GameObject::create(side == 1 ? "SpawnPointP1" : "SpawnPointP2");
  point.transform().set_position(at.position);
  point.transform().set_euler_angles(rb::Vec3(0, at.yaw, 0));
  return point.transform();
}

}  // namespace

MatchParts begin_match_scene(const MatchSetup& setup) {
  MatchParts parts;
  auto& gm_obj = rb::GameObject::create("GameManager");
  auto& gm = gm_obj.add_component<Complete::GameManager>();
  // Set before the interface is built: the winner screen and the pause panel read it to decide
  // whether to add a tally.
  gm.AI = setup.single_player;
  parts.gm = &gm;
  add_bonus_spawner(gm_obj);

  Complete::CameraControl& rig = make_camera_rig(!setup.single_player);
  gm.m_CameraControl = &rig;
  parts.rig = &rig;
  // The rig's first child is the main camera, so nothing may be parented to the rig ahead of it.
  parts.camera = &rig.transform().child(0);

  gm.p1_spawn_position.emplace_back(&spawn_point(1));
  gm.p2_spawn_position.emplace_back(&spawn_point(2));
  // Equal templates still get separate records: the duel passes the same tank twice and gets two.
  for (const rb::Template& t : setup.tanks) {
    auto rec = std::make_shared<Complete::TankManager>();
    rec->tank_prefab = t;
    gm.m_Tanks.push_back(rec);
  }

  // Touch controls below the messages, the winner screen over them.
  auto& hud = rb::ui::make_canvas("HUD", 0);
  parts.hud = &hud.transform();
  make_touch_controls(hud.transform(), setup.touch_players);
  make_match_hud(gm, hud.transform(), *parts.camera, setup.score_counters);
  // Single player has one human and no speed bonuses.
  make_bonus_hud(hud.transform(), *parts.camera, setup.single_player ? 1 : 2, !setup.single_player);
  make_pause_panel(gm, hud.transform());
  // A replay takes no player's input: its own buttons instead of the sticks.
  if (Complete::Replays::playing()) make_replay_bar(hud.transform(), gm.winner_canvas.get(), gm.pause_button.get());
  rb::GameObject::create("Adverts").add_component<InterstitialAds>();
  return parts;
}

// Sort order 10 puts this canvas above the HUD at 0 and the pause panel at 5.
void finish_match_scene(const MatchParts& parts) {
  // The loading panel and the fade over everything.
  auto& top = rb::ui::make_canvas("Overlay", 10);
  rb::Image& loading = make_loading_panel(top.transform());
  parts.gm->load = &arena::make_fader(top.transform());

  auto& loader_obj = rb::GameObject::create("SceneManager");
  auto& loader = loader_obj.add_component<scene_manager>();
  loader.loading_panel = &loading;
}

}  // namespace content::scenes
