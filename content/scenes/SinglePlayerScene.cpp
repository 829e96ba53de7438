/*
 * Assembles the single-player match between two calls: begin_match_scene makes the shared parts,
 * and finish_match_scene closes the set-up once the wave controller is wired. The wave controller
 * takes its tank record and camera from those parts, so it can only be filled in after the first
 * call.
 */
#include "common/Tuning.h"
#include "content/scenes/SinglePlayerScene.h"

#include "match/CameraControl.h"

#include "content/scenes/MatchScene.h"
#include "content/scenes/WaveHud.h"
#include "content/sounds/Sounds.h"
#include "content/templates/HeartTemplate.h"
#include "content/templates/Templates.h"
#include "match/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "waves/round_controller.h"

namespace content::scenes {

namespace {

const rb::Color kPlayerFlash(1, 1, 1, 1);
// Under the camouflage texture: a light khaki keeps the pattern readable.
const rb::Color kBigTankColor(0.85f, 0.82f, 0.66f, 1);

}  // namespace

void build_single_player(rb::Scene&) {
  MatchSetup setup;
  setup.single_player = true;
  // The order matters: the computer tank is second, and the wave controller takes the record at
  // index 1 below.
  setup.tanks = {templates::tank(), templates::computer_tank()};
  setup.touch_players = 1;
  setup.score_counters = false;
  MatchParts parts = begin_match_scene(setup);
  Complete::GameManager& gm = *parts.gm;

  auto& waves_obj = rb::GameObject::create("RoundController");
  auto& rc = waves_obj.add_component<round_controller>();
  // The first computer tank's record is the one the waves copy from.
  rc.m_tank = gm.m_Tanks[1];
  rc.cam = parts.rig;
  rc.heart = templates::heart();
  rc.heart_second = tuning::kHeartInterval;
  rc.flash_color = kPlayerFlash;
  rc.big_color = kBigTankColor;
  rc.soldier_texture = templates::soldier_texture();
  rc.big_ball = templates::heavy_shell();
  rc.big_armor = sounds::get(sounds::kHitArmoured);
  // Runs after rc exists, since it stores its texts and panels there. A null pause button is
  // accepted and only leaves out the fitting of the corner cards.
  make_wave_hud(rc, *parts.hud, gm.winner_up->game_object().transform(), gm.pause_button.get());

  finish_match_scene(parts);
}

}  // namespace content::scenes
