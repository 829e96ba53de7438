#include "match/GameManager.h"

#include "arena/LevelChanger.h"
#include "arena/scence_type.h"
#include "arena/scene_manager.h"
#include "match/CameraControl.h"
#include "match/PaintModel.h"
#include "match/PlayerColors.h"
#include "menus/mobile_controller.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/EventLog.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/store/Store.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tank/TankShooting.h"

namespace Complete {

rb::Ref<GameManager> GameManager::manager;
rb::Ref<rb::Transform> GameManager::bullet_parent;
rb::Ref<TankShooting> GameManager::p1;
rb::Ref<TankShooting> GameManager::p2;

namespace {

template <class T>
void show(const rb::Ref<T>& r, bool on) {
  if (r) r->game_object().set_active(on);
}
void show(const rb::Ref<rb::GameObject>& o, bool on) {
  if (o) o->set_active(on);
}
void set_text(const rb::Ref<rb::Text>& t, const std::string& s) {
  if (t) t->text = s;
}
void tint(const rb::Ref<rb::Text>& t, const rb::Color& c) {
  if (t) t->color = c;
}
bool object_active(const rb::Ref<TankShooting>& s) {
  return s && s->game_object().active_in_hierarchy();
}
rb::Color with_alpha(rb::Color c, float a) {
  c.a = a;
  return c;
}
void set_orthographic(bool on) {
  if (rb::Camera* cam = rb::Camera::main()) {
    cam->orthographic = on;
    if (on) cam->orthographic_size = 20;
  }
}
bool sound_off() { return rb::Store::get_int("sounds_close") != 0; }

// Countdowns lose a little to float rounding: 1.5 s less ninety frames of
// 1/60 s leaves about 1e-7 s, which would cost a whole frame at every stage
// of the end of a match. A residue this small counts as run out.
constexpr float kTimeResidue = 1e-4f;
bool running(float seconds) { return seconds > kTimeResidue; }

}  // namespace

void GameManager::on_created() {
  manager = this;
  startt = true;
  if (AI) hard = true;
}

void GameManager::on_first_frame() {
  // Scene references the match cannot do without; a missing one is a fault in
  // the scene, reported once.
  const struct {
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
  for (const auto& r : required)
    if (!r.ok) rb::log::error("GameManager: the scene gives no ", r.name);

  show(pause_button, true);
  show(light_bt, false);
  if (winner_down) winner_down->set_enabled(false);
  if (winner_up) winner_up->set_enabled(false);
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
  if (m_CameraControl) {
    const rb::Vec3 e = m_CameraControl->transform().euler_angles();
    camera_rot_x = e.x;
    camera_rot_y = e.y;
  }
  set_text(winner_m_MessageText, "");
  show(winner_m_MessageText, false);
  source = &game_object().add_component<rb::AudioSource>();
  show(winner_canvas, false);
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

void GameManager::start_spawn() {
  SpawnAllTanks();
  SetCameraTargets();
  start_sequence(GameLoop());
}

void GameManager::SpawnAllTanks() {
  for (size_t i = 0; i < m_Tanks.size(); ++i) {
    TankManager& rec = *m_Tanks[i];
    const auto& points = i == 0 ? p1_spawn_position : p2_spawn_position;
    rb::Vec3 pos(0);
    rb::Quat rot = rb::quat_identity();
    const int k = rb::Random::range_int(0, static_cast<int>(points.size()));
    if (k < static_cast<int>(points.size()) && points[k]) {
      pos = points[k]->position();
      rot = points[k]->rotation();
    }
    rec.m_Instance = &rec.tank_prefab.instantiate(pos, rot);
    rec.m_PlayerNumber = static_cast<int>(i) + 1;
    rec.Setup();
    tank_list.emplace_back(rec.m_Instance);
  }
  p1 = tank_list.size() > 0 && tank_list[0] ? tank_list[0]->get_component<TankShooting>() : nullptr;
  p2 = tank_list.size() > 1 && tank_list[1] ? tank_list[1]->get_component<TankShooting>() : nullptr;
}

void GameManager::SetCameraTargets() {
  if (!m_CameraControl) return;
  std::vector<rb::Ref<rb::Transform>> targets;
  for (auto& rec : m_Tanks)
    targets.emplace_back(rec->m_Instance ? &rec->m_Instance->transform() : nullptr);
  m_CameraControl->m_Targets = std::move(targets);
}

rb::Task GameManager::GameLoop() {
  co_await start_sequence(RoundStarting());
  co_await start_sequence(RoundPlaying());
  co_await start_sequence(RoundEnding());
  // A fresh loop rather than a loop: each round is its own chain.
  if (!m_GameWinner) start_sequence(GameLoop());
}

rb::Task GameManager::RoundStarting() {
  ending = false;
  round_end = false;
  onetankplayer1 = false;
  rotate_time = 2;
  ai_rotate_time = 1;
  ai_win_sound = false;
  ResetAllTanks();
  DisableTankControl();
  set_text(winner_m_MessageText, "");
  show(winner_m_MessageText, false);
  m_RoundNumber += 1;
  show(round_canvas, true);
  start_sequence(canvas_close());
  rb::EventLog::emit("round_start", {{"round", m_RoundNumber}});
  set_text(win_m_MessageText, "WAVE " + std::to_string(m_RoundNumber));
  if (rb::Camera* cam = rb::Camera::main()) cam->orthographic_size = 20;
  show(draw_text, false);
  co_await m_StartWait;
  set_controls_panel(true);
}

rb::Task GameManager::canvas_close() {
  co_await rb::wait_seconds(m_StartDelay - 0.3f);
  show(round_canvas, false);
}

rb::Task GameManager::RoundPlaying() {
  ending = false;
  round_end = false;
  EnableTankControl();
  set_text(win_m_MessageText, "");
  show(win_m_MessageText, false);
  show(round_canvas, false);
  while (!OneTankLeft()) co_await rb::next_frame();
}

bool GameManager::OneTankLeft() {
  int count = 0;
  if (!AI) {
    for (auto& rec : m_Tanks)
      if (rec->m_Instance && rec->m_Instance->active_in_hierarchy()) ++count;
    return count < 2;
  }
  onetankplayer1 = false;
  std::shared_ptr<TankManager> first_active;
  for (auto& rec : m_Tanks) {
    if (!rec->m_Instance || !rec->m_Instance->active_in_hierarchy()) continue;
    ++count;
    if (!first_active) first_active = rec;
    if (rec->m_PlayerNumber == 1) onetankplayer1 = true;
  }
  if (onetankplayer1) return count < 2;
  if (first_active) p2 = first_active->m_Shooting;
  return true;
}

std::shared_ptr<TankManager> GameManager::GetRoundWinner() {
  for (auto& rec : m_Tanks)
    if (rec->m_Instance && rec->m_Instance->active_in_hierarchy()) return rec;
  return nullptr;
}

std::string GameManager::EndMessage() {
  if (m_GameWinner) {
    end_game = true;
    show(footer, false);
    show(banner, false);
  }
  if (m_RoundWinner && !m_GameWinner) return "";
  return "DRAW!";
}

rb::Task GameManager::RoundEnding() {
  ending = true;
  round_end = true;
  startt = false;
  DisableTankControl();
  m_RoundWinner = GetRoundWinner();
  if (AI) {
    // Single player: a round the computer wins ends the match.
    if (m_RoundWinner && m_RoundWinner->m_PlayerNumber != 1) {
      m_RoundWinner->m_Wins = m_NumRoundsToWin;
      m_GameWinner = m_RoundWinner;
    }
  } else {
    m_GameWinner = GetRoundWinner();
  }
  if (m_RoundWinner) m_RoundWinner->m_Wins += 1;
  else show(draw_text, true);
  emit_round_end();
  const std::string message = EndMessage();
  if (m_GameWinner) {
    if (AI) {
      paint_winner(*m_Tanks[0]);
      show(winner_m_MessageText, false);
      tint(mobile_winner_canvas_text, m_Tanks[0]->m_PlayerColor);
    } else {
      paint_winner(*m_GameWinner);
      show(winner_m_MessageText, false);
      tint(mobile_winner_canvas_text, m_GameWinner->m_PlayerColor);
      set_text(mobile_winner_canvas_text, "PLAYER " + std::to_string(m_GameWinner->m_PlayerNumber) + " WINS!");
    }
    rb::EventLog::emit("match_end", {{"winner", m_GameWinner->m_PlayerNumber}, {"wins", m_GameWinner->m_Wins}});
  } else {
    set_text(win_m_MessageText, message);
    show(win_m_MessageText, true);
    show(winner_m_MessageText, true);
  }
  if (m_RoundWinner) {
    if (m_RoundWinner->m_PlayerNumber == 1) score_p1 = true;
    else score_p2 = true;
  }
  if (bullet_parent) rb::destroy_children(*bullet_parent);
  set_controls_panel(false);
  co_await m_EndWait;
  first_ai = true;
  if (m_CameraControl) {
    rb::Transform& rig = m_CameraControl->transform();
    rig.set_euler_angles(rb::Vec3(camera_rot_x, camera_rot_y, rig.euler_angles().z));
  }
  if (!end_game) {
    if (scene_manager::manager) {
      scene_manager::manager->clear_scene();
      scene_manager::manager->get_scene();
    }
  }
}

void GameManager::emit_round_end() {
  nlohmann::json winner = nullptr;
  if (m_RoundWinner) winner = m_RoundWinner->m_PlayerNumber;
  rb::EventLog::emit("round_end", {{"round", m_RoundNumber}, {"winner", winner}, {"draw", !m_RoundWinner}});
}

void GameManager::paint_winner(const TankManager& winner) {
  if (mobile_win_player_color) paint_model(*mobile_win_player_color, winner.m_PlayerColor);
}

void GameManager::set_controls_panel(bool on) {
  if (mobile_controller::mc) show(mobile_controller::mc->control_panel, on);
}

void GameManager::ResetAllTanks() {
  if (!end_game && scence_type::theme) scence_type::theme->random_theme();
}

void GameManager::EnableTankControl() {
  for (auto& rec : m_Tanks) rec->EnableControl();
}

void GameManager::DisableTankControl() {
  for (auto& rec : m_Tanks) rec->DisableControl();
}

// --- every frame -------------------------------------------------------------

void GameManager::on_frame() {
  game_winner_guard();
  if (score_p1 || score_p2) score_display();
  if (end_game) end_of_match();
  if (AI && round_end && !end_game && running(ai_rotate_time)) won_wave_spin();
}

void GameManager::game_winner_guard() {
  if (!m_GameWinner) return;
  set_text(winner_m_MessageText, "");
  show(round_canvas, false);
  show(winner_m_MessageText, false);
}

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
  tint(p1_score, p1_orginal_color);
  tint(p2_score, p2_orginal_color);
  animation_time = 1;
  end_delay_counter = m_EndDelay;
  if (score_source && !m_GameWinner && score_sound) score_source->play_one_shot(score_sound);
}

void GameManager::place_victory_label(rb::Transform& over) {
  if (victory_canvas) victory_canvas->transform().set_position(over.position() + rb::Vec3(-2, 4, 0));
}

void GameManager::end_of_match() {
  const float dt = rb::Time::delta_time();
  if (running(win_delay)) {
    win_delay -= dt;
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
      if (object_active(p1)) place_victory_label(p1->transform());
    } else {
      if (!first_final_anim) {
        first_final_anim = true;
        if (final_camera_anim) final_camera_anim->set_enabled(true);
      }
      if (object_active(p1)) place_victory_label(p1->transform());
      else if (object_active(p2)) place_victory_label(p2->transform());
      else show(victory_canvas, false);
    }
    return;
  }
  show(victory_canvas, false);
  if (running(rotate_time)) {
    rotate_time -= dt;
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
    show_winner_screen();
  }
  if (rb::Input::get_key(rb::KeyCode::Space)) restart();
}

void GameManager::spin(rb::GameObject& tank) {
  rb::Transform& t = tank.transform();
  t.rotate(rb::Vec3(0, speed, 0));
  const rb::Vec3 p = t.position();
  t.set_position(rb::Vec3(p.x, poz_y, p.z));
}

void GameManager::show_winner_screen() {
  show(winner_canvas, true);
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
  for (auto* a : {winner_down.get(), winner_up.get()})
    if (a) a->set_enabled(true);
  if (winner_down) winner_down->play("winner_down_close");
  if (winner_up) winner_up->play("winner_up_close");
}

void GameManager::restart_bt() { restart(); }

void GameManager::restart() {
  const std::string scene = rb::SceneManager::active_scene_name();
  if (load) {
    load->FadeToLevel(scene);
    return;
  }
  // No fader in this scene: load at once.
  rb::SceneManager::load_scene(scene);
}

}  // namespace Complete
