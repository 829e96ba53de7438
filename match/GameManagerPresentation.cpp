// Presentation and the end of the match: the blinking score counters after
// each decided round, then the floating label, the winner's spin, the winner
// screen and the restart.
#include "ads/InterstitialAds.h"
#include "arena/LevelChanger.h"
#include "arena/scence_type.h"
#include "common/PaintModel.h"
#include "match/GameManager.h"
#include "match/MatchViews.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/EventLog.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "common/MatchInput.h"
#include "platform/input/Input.h"
#include "platform/render/Light.h"

namespace Complete {

using namespace match_views;

// Repeats every frame once a match winner is set, ahead of the other stages in on_frame, so round
// text written since the last frame is blanked again.
void GameManager::game_winner_guard() {
  if (!m_GameWinner) return;
  set_text(winner_m_MessageText, "");
  show(round_canvas, false);
  show(winner_m_MessageText, false);
}

// Called while either score flag is up: it waits out end_delay_counter, blinks for animation_time,
// then drops both flags, which ends the calls.
void GameManager::score_display() {
  const float dt = rb::Time::delta_time();
  if (running(end_delay_counter)) {
    end_delay_counter -= dt;
    return;
  }
  if (m_Tanks.size() >= 2) {
    set_text(p1_score, std::to_string(m_Tanks[0]->m_Wins));
    set_text(p2_score, std::to_string(m_Tanks[1]->m_Wins));
  }
  if (running(animation_time)) {
    animation_time -= dt;
    // Tenths of a second left, cut to a whole number: 0.85 gives 8. The first frame on an even
    // number flips color_, so from false the counter is faded at 8 and 7, plain at 6 and 5, faded
    // at 4.
    const int n = static_cast<int>(animation_time * 10);
    if (n % 2 != 0) {
      color_first = false;
    } else if (!color_first) {
      color_first = true;
      color_ = !color_;
    }
    if (color_) {
      if (score_p1) tint(p1_score, animation_color1);
      if (score_p2) tint(p2_score, animation_color2);
    } else {
      tint(p1_score, p1_orginal_color);
      tint(p2_score, p2_orginal_color);
    }
    return;
  }
  score_p1 = false;
  score_p2 = false;
  // Flips at 8, 6, 4, 2 and 0 make an odd number, so the blink can end on the faded colour; the
  // stored colours have to be put back.
  tint(p1_score, p1_orginal_color);
  tint(p2_score, p2_orginal_color);
  animation_time = 1;
  end_delay_counter = m_EndDelay;
  if (score_source && !m_GameWinner && score_sound) score_source->play_one_shot(score_sound);
}

void GameManager::paint_winner(const TankManager& winner) {
  if (mobile_win_player_color) paint_model(*mobile_win_player_color, winner.m_PlayerColor);
}

void GameManager::place_victory_label(const rb::Vec3& over) {
  if (victory_canvas) victory_canvas->transform().set_position(over + rb::Vec3(-2, 4, 0));
}

// Goes through label, spin and winner screen by running down win_delay, then rotate_time; the
// early returns hold each stage back until the timer before it is spent.
void GameManager::end_of_match() {
  const float dt = rb::Time::delta_time();
  if (running(win_delay)) {
    win_delay -= dt;
    // This wait runs inside win_delay, not ahead of it, so the label gets only what remains of
    // win_delay afterwards.
    if (running(camera_wait_time)) {
      camera_wait_time -= dt;
    } else {
      if (AI && victory_canvas)
        for (rb::Text* t : victory_canvas->get_components_in_children<rb::Text>()) t->text = "You Died!";
      show(victory_canvas, true);
      if (!first_win_sound) {
        first_win_sound = true;
        const rb::AudioClipPtr& clip = AI ? ai_win_sounds : winner_sounds;
        if (source && clip) source->play_one_shot(clip);
      }
    }
    if (AI) {
      // The player's tank is gone by now: the label floats over the middle
      // of what the camera shows.
      if (object_active(p1)) place_victory_label(p1->transform().position());
      else if (WaveState::rc) place_victory_label(WaveState::rc->average_pos);
    } else {
      if (!first_final_anim) {
        first_final_anim = true;
        if (final_camera_anim) final_camera_anim->set_enabled(true);
      }
      // With neither duel tank active, the label shown above is hidden again in the same frame.
      if (object_active(p1)) place_victory_label(p1->transform().position());
      else if (object_active(p2)) place_victory_label(p2->transform().position());
      else show(victory_canvas, false);
    }
    return;
  }
  show(victory_canvas, false);
  if (running(rotate_time)) {
    rotate_time -= dt;
    // speed is the turn added per call. Going from 0 to 10 at 20 a second takes 0.5 s and lifts
    // the tank 1 unit; in the last second, losing 24 a second ends the turn in about 0.42 s,
    // enough to sink to about 0.12.
    if (rotate_time > 1) {
      if (speed < 10) {
        speed += 20 * dt;
        if (poz_y < 2) poz_y += 2 * dt;
      }
    } else if (speed > 0) {
      speed -= 24 * dt;
      if (poz_y > 0.12f) poz_y -= 3 * dt;
    }
    if (object_active(p1)) {
      spin(p1->game_object());
    } else if (AI) {
      for (auto& rec : m_Tanks)
        if (rec->m_Instance) spin(*rec->m_Instance);
    } else if (p2) {
      spin(p2->game_object());
    }
    return;
  }
  if (!win_first) {
    win_first = true;
    restart_key_armed = !rb::Input::get_key(rb::KeyCode::Space);
    show_winner_screen();
  }
  // A frame with Space up arms the key; only a press after that reaches restart_pressed().
  if (!rb::Input::get_key(rb::KeyCode::Space)) restart_key_armed = true;
  else if (restart_key_armed && MatchInput::restart_pressed(true)) restart();
}

void GameManager::spin(rb::GameObject& tank) {
  rb::Transform& t = tank.transform();
  t.rotate(rb::Vec3(0, speed, 0));
  const rb::Vec3 p = t.position();
  // The height comes outright from poz_y and replaces the tank's own y.
  t.set_position(rb::Vec3(p.x, poz_y, p.z));
}

void GameManager::show_winner_screen() {
  show(winner_canvas, true);
  // One advert per decided match, beside the winner screen, never waited for.
  if (InterstitialAds* ads = InterstitialAds::Instance.get()) ads->start_sequence(ads->ShowAdNum());
  set_orthographic(false);
  if (winner_down) winner_down->set_enabled(true);
  if (winner_up) winner_up->set_enabled(true);
  show(pause_button, false);
  show(light_bt, false);
  if (scence_type::theme && scence_type::theme->directional_light)
    scence_type::theme->directional_light->transform().set_euler_angles(rb::Vec3(50, 330, 0));
  if (winner_canvas)
    if (auto* music = winner_canvas->get_component<rb::AudioSource>()) {
      if (sound_off()) music->stop();
      else music->play();
    }
  rb::EventLog::emit("winner_screen");
}

void GameManager::won_wave_spin() {
  const float dt = rb::Time::delta_time();
  ai_rotate_time -= dt;
  // Shares speed and poz_y with end_of_match but changes speed faster: at 34 a second a rate of 10
  // is gone in about 0.29 s, which fits the final 0.3 s.
  if (ai_rotate_time > 0.3f) {
    if (speed < 10) {
      speed += 30 * dt;
      if (poz_y < 2) poz_y += 2 * dt;
    }
  } else if (speed > 0) {
    speed -= 34 * dt;
    if (poz_y > 0.12f) poz_y -= 3 * dt;
  }
  if (object_active(p1)) spin(p1->game_object());
  if (ai_rotate_time <= 0.1f && !ai_win_sound) {
    ai_win_sound = true;
    if (source && ai_round_win_sounds) source->play_one_shot(ai_round_win_sounds);
  }
}

void GameManager::winner_close() {
  // Both animators may still be off here, as on_first_frame disables them until the winner screen
  // opens.
  for (auto* a : {winner_down.get(), winner_up.get()})
    if (a) a->set_enabled(true);
  if (winner_down) winner_down->play("winner_down_close");
  if (winner_up) winner_up->play("winner_up_close");
}

// Through the match's input: an online duel restarts on both sides, on the
// tick the press is fed for (the pause panel's controller acts on it then).
void GameManager::restart_bt() {
  if (MatchInput::restart_pressed(true)) restart();
}

void GameManager::restart() {
  // The active scene's own name is loaded again, so a restart stays in the same arena.
  const std::string scene = rb::SceneManager::active_scene_name();
  if (load) {
    load->FadeToLevel(scene);
    return;
  }
  // No fader in this scene: load at once.
  rb::SceneManager::load_scene(scene);
}

}  // namespace Complete
