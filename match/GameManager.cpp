// The match controller's set-up: the static it answers to, the scene's
// references checked before the first frame, and the per-frame dispatch to
// the score display and the end of the match.
#include "match/GameManager.h"

#include "common/MatchInput.h"
#include "common/PlayerColors.h"
#include "match/CameraControl.h"
#include "match/MatchViews.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

namespace Complete {

using namespace match_views;

// Empty until on_created() runs; CameraControl::on_physics_step() returns early while it is.
rb::Ref<GameManager> GameManager::manager;

void GameManager::on_created() {
  manager = this;
  MatchState::manager = this;
  startt = true;
  if (AI) hard = true;
  // Tick 0 of the match's input (recorded, or fed from outside) is next.
  MatchInput::begin_match();
}

void GameManager::on_destroyed() { MatchInput::end_match(); }

// Prepares the match in one pass: checks the references, hides what must not show yet, then
// creates the sources, waits and colours that later frames use.
void GameManager::on_first_frame() {
  // Scene references the match cannot do without; a missing one is a fault in
  // the scene, reported once.
  const struct {
    // Each entry pairs a test, evaluated as the table is built, with the words that finish the log
    // message. With one tank record, for example, it ends in "two tank records".
    bool ok;
    const char* name;
  } required[] = {{static_cast<bool>(m_CameraControl), "m_CameraControl"},
                  {static_cast<bool>(win_m_MessageText), "win_m_MessageText"},
                  {static_cast<bool>(winner_m_MessageText), "winner_m_MessageText"},
                  {m_Tanks.size() >= 2, "two tank records"},
                  {!p1_spawn_position.empty() && !p2_spawn_position.empty(), "spawn points"},
                  {static_cast<bool>(winner_canvas), "winner_canvas"},
                  {static_cast<bool>(round_canvas), "round_canvas"},
                  {static_cast<bool>(victory_canvas), "victory_canvas"}};
  // A failed check is only logged and set-up carries on, which is why optional references are
  // still tested below.
  for (const auto& r : required)
    if (!r.ok) rb::log::error("GameManager: the scene gives no ", r.name);

  show(pause_button, true);
  show(light_bt, false);
  if (winner_down) winner_down->set_enabled(false);
  if (winner_up) winner_up->set_enabled(false);
  // Only a duel looks up the main camera's animator, and it starts disabled. Without a main camera
  // the reference becomes null.
  if (!AI) {
    rb::Camera* cam = rb::Camera::main();
    final_camera_anim = cam ? cam->get_component<rb::Animator>() : nullptr;
    if (final_camera_anim) final_camera_anim->set_enabled(false);
  }
  show(p1_bonus_image, false);
  show(p2_bonus_image, false);
  rb::Application::set_target_frame_rate(60);
  show(victory_canvas, false);
  show(round_canvas, false);
  score_source = &game_object().add_component<rb::AudioSource>();
  show(game_over_panel, false);
  bullet_parent = &rb::GameObject::create("bullet_parent").transform();
  m_StartWait = rb::wait_seconds(m_StartDelay);
  m_EndWait = rb::wait_seconds(m_EndDelay);
  // Keeps the rig's starting angles; without a rig both values stay as they were.
  if (m_CameraControl) {
    const rb::Vec3 e = m_CameraControl->transform().euler_angles();
    camera_rot_x = e.x;
    camera_rot_y = e.y;
  }
  set_text(winner_m_MessageText, "");
  show(winner_m_MessageText, false);
  source = &game_object().add_component<rb::AudioSource>();
  show(winner_canvas, false);
  // The stored colours must be read before the tints and the faint 0.2 alpha versions that are
  // derived from them.
  p1_orginal_color = stored_player_color(1);
  p2_orginal_color = stored_player_color(2);
  tint(p1_score, p1_orginal_color);
  tint(p2_score, p2_orginal_color);
  animation_color1 = with_alpha(p1_orginal_color, 0.2f);
  animation_color2 = with_alpha(p2_orginal_color, 0.2f);
  end_delay_counter = m_EndDelay;
  show(draw_text, false);
  set_orthographic(true);
}

// --- every frame -------------------------------------------------------------

void GameManager::on_frame() {
  // Runs first, so any change it makes to the flags tested below counts in the same frame.
  game_winner_guard();
  if (score_p1 || score_p2) score_display();
  if (end_game) end_of_match();
  // The spin belongs to play against the computer, between the end of a round and the end of the
  // match; `end_game` holds it off.
  if (AI && round_end && !end_game && running(ai_rotate_time)) won_wave_spin();
}

}  // namespace Complete
