// The round loop: each round starts (banner, tanks locked), is played until
// fewer than two tanks are left, and ends (winner counted, messages, shots
// cleared, the next arena), until one record has won the match.
#include "arena/scence_type.h"
#include "arena/scene_manager.h"
#include "common/Tuning.h"
#include "controls/mobile_controller.h"
#include "match/CameraControl.h"
#include "match/DuelTally.h"
#include "match/GameManager.h"
#include "match/MatchViews.h"
#include "platform/core/EventLog.h"
#include "platform/render/Camera.h"
#include "powerups/bonus_manager.h"
#include "powerups/bonus_spawn.h"

namespace Complete {

using namespace match_views;

// The phases run strictly one after another, since each is awaited to its end. RoundEnding is
// where m_GameWinner gets set, so it can be tested only after that. The next GameLoop is started
// without being awaited, so this task finishes while the new one runs by itself.
rb::Task GameManager::GameLoop() {
  co_await start_sequence(RoundStarting());
  co_await start_sequence(RoundPlaying());
  co_await start_sequence(RoundEnding());
  // A fresh loop rather than a loop: each round is its own chain.
  if (!m_GameWinner) start_sequence(GameLoop());
}

// Sets the last round's flags back, then holds the tanks locked for m_StartWait. Computer tanks
// are switched on only after that wait, and player control comes back in RoundPlaying.
rb::Task GameManager::RoundStarting() {
  ending = false;
  round_end = false;
  onetankplayer1 = false;
  rotate_time = tuning::kWinnerSpinSeconds;
  ai_rotate_time = tuning::kWaveSpinSeconds;
  ai_win_sound = false;
  // From the second wave on, one more computer tank.
  if (AI && first_ai && WaveState::rc) WaveState::rc->tank_spawn();
  ResetAllTanks();
  DisableTankControl();
  set_text(winner_m_MessageText, "");
  show(winner_m_MessageText, false);
  // Raised before the event, the banner and start_wave read it: a counter at 0 gives "WAVE 1".
  m_RoundNumber += 1;
  show(round_canvas, true);
  // Not awaited, so the canvas timer runs alongside the start wait instead of lengthening it.
  start_sequence(canvas_close());
  rb::EventLog::emit("round_start", {{"round", m_RoundNumber}});
  set_text(win_m_MessageText, "WAVE " + std::to_string(m_RoundNumber));
  if (rb::Camera* cam = rb::Camera::main()) cam->orthographic_size = 20;
  show(draw_text, false);
  if (AI) start_wave();
  co_await m_StartWait;
  if (AI) switch_on_computer_tanks();
  set_controls_panel(true);
}

rb::Task GameManager::canvas_close() {
  // With a start delay of 3 seconds the canvas goes after 2.7.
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

// In a duel the round is over with one tank active or none. In single player it is also over as
// soon as player 1 is out, however many computer tanks remain: three of them active without the
// player still give true. The call also refreshes onetankplayer1, and p2 when the player is out.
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

// Takes the first active tank in list order, which matters when several computer tanks outlive the
// player. Null means no tank is active, and RoundEnding treats that as a draw.
std::shared_ptr<TankManager> GameManager::GetRoundWinner() {
  for (auto& rec : m_Tanks)
    if (rec->m_Instance && rec->m_Instance->active_in_hierarchy()) return rec;
  return nullptr;
}

// Does more than choose a text: once there is a match winner it sets end_game, which RoundEnding
// tests later. It therefore has to run after m_GameWinner is decided.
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
  // Settled first, because the scores, the events and the messages below all depend on it.
  m_RoundWinner = GetRoundWinner();
  if (AI) {
    // Single player: a round the computer wins ends the match.
    if (m_RoundWinner && m_RoundWinner->m_PlayerNumber == 1 && WaveState::rc) WaveState::rc->level += 1;
    if (m_RoundWinner && m_RoundWinner->m_PlayerNumber != 1) {
      m_RoundWinner->m_Wins = m_NumRoundsToWin;
      m_GameWinner = m_RoundWinner;
    }
  } else {
    // One won round decides a duel. A draw leaves this null, so GameLoop plays another round.
    m_GameWinner = GetRoundWinner();
  }
  if (m_RoundWinner) m_RoundWinner->m_Wins += 1;
  else show(draw_text, true);
  emit_round_end();
  const std::string message = EndMessage();
  if (m_GameWinner) {
    // A computer tank has won here, so the first record's colour is shown instead of the winner's,
    // and the text comes from end_single_player_game.
    if (AI) {
      paint_winner(*m_Tanks[0]);
      show(winner_m_MessageText, false);
      tint(mobile_winner_canvas_text, m_Tanks[0]->m_PlayerColor);
      end_single_player_game();
    } else {
      paint_winner(*m_GameWinner);
      show(winner_m_MessageText, false);
      tint(mobile_winner_canvas_text, m_GameWinner->m_PlayerColor);
      set_text(mobile_winner_canvas_text, "PLAYER " + std::to_string(m_GameWinner->m_PlayerNumber) + " WINS!");
    }
    rb::EventLog::emit("match_end", {{"winner", m_GameWinner->m_PlayerNumber}, {"wins", m_GameWinner->m_Wins}});
    if (!AI) duel_tally::record_win(m_GameWinner->m_PlayerNumber);
  } else {
    // Single player shows the waves cleared so far.
    if (AI && WaveState::rc) set_text(win_m_MessageText, std::to_string(WaveState::rc->level) + " KILLS");
    else set_text(win_m_MessageText, message);
    show(win_m_MessageText, true);
    show(winner_m_MessageText, true);
  }
  if (m_RoundWinner) {
    if (m_RoundWinner->m_PlayerNumber == 1) score_p1 = true;
    else score_p2 = true;
  }
  if (bullet_parent) rb::destroy_children(*bullet_parent);
  // The power-ups still lying in the arena go with the shots.
  const bonus_manager* spawner = get_component<bonus_manager>();
  if (spawner && spawner->parent) rb::destroy_children(*spawner->parent);
  set_controls_panel(false);
  // Undone by switch_on_computer_tanks after the next start wait.
  if (AI) switch_off_computer_tanks();
  // The next arena's points are all free again.
  if (bonus_spawn::spawn) bonus_spawn::spawn->spawned_count.clear();
  // The result stays on view during this wait; the camera and the arena change only afterwards.
  co_await m_EndWait;
  // Set only after a round has ended, so that RoundStarting adds its extra tank from then on.
  first_ai = true;
  if (m_CameraControl) {
    rb::Transform& rig = m_CameraControl->transform();
    // Only x and y go back to the stored angles; z keeps its present value.
    rig.set_euler_angles(rb::Vec3(camera_rot_x, camera_rot_y, rig.euler_angles().z));
  }
  // After a won match the arena is left standing. Otherwise the old one is cleared before the next
  // is fetched.
  if (!end_game) {
    if (scene_manager::manager) {
      scene_manager::manager->clear_scene();
      scene_manager::manager->get_scene();
    }
  }
}

void GameManager::emit_round_end() {
  // Stays null in a draw, so the event then carries a null winner together with draw set to true.
  rb::EventValue winner = nullptr;
  if (m_RoundWinner) winner = m_RoundWinner->m_PlayerNumber;
  rb::EventLog::emit("round_end", {{"round", m_RoundNumber}, {"winner", winner}, {"draw", !m_RoundWinner}});
}

void GameManager::set_controls_panel(bool on) {
  if (mobile_controller::mc) show(mobile_controller::mc->control_panel, on);
}

}  // namespace Complete
