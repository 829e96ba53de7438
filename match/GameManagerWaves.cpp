// Single player: the computer tanks are switched off through every round
// start and end and on for the play, each wave's new tank joins the match
// after the start delay, every computer tank heads for the player, and the
// end of the game compares the kills with the stored best.
#include <string>

#include "ai/StateController.h"
#include "ai/WaypointList.h"
#include "common/BestScore.h"
#include "match/GameManager.h"
#include "match/MatchViews.h"
#include "platform/core/EventLog.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "tank/TankShooting.h"

namespace Complete {

using namespace match_views;

namespace {

StateController* brain_of(const TankManager& rec) {
  return rec.m_Instance ? rec.m_Instance->get_component<StateController>() : nullptr;
}

void set_kinematic(rb::GameObject& tank, bool on) {
  if (auto* body = tank.get_component<rb::Rigidbody>()) body->set_is_kinematic(on);
}

}  // namespace

void GameManager::setup_first_computer_tank() {
  if (tank_list.empty() || !tank_list[0]) return;
  wayPointsForAI->emplace_back(&tank_list[0]->transform());
  // Switched on at the end of the first round start.
  if (StateController* brain = p2 ? p2->get_component<StateController>() : nullptr) {
    brain->SetupAI(true, wayPointsForAI);
    brain->aiActive = false;
  }
}

void GameManager::start_wave() {
  WaveState* waves = WaveState::rc.get();
  if (!waves) {
    rb::log::error("GameManager: single player without a wave controller");
    return;
  }
  set_text(waves->wave_text, "WAVE : <color=#282FFF>" + std::to_string(m_RoundNumber) + "</color>");
  for (auto& rec : m_Tanks)
    if (rec->m_Instance)
      if (auto* agent = rec->m_Instance->get_component<rb::NavMeshAgent>()) agent->set_speed(waves->speed);
}

void GameManager::switch_on_computer_tanks() {
  for (auto& rec : m_Tanks)
    if (StateController* brain = brain_of(*rec)) {
      brain->aiActive = true;
      set_kinematic(*rec->m_Instance, false);
    }
  if (first_ai && WaveState::rc) {
    if (WaypointList::wp_list) WaveState::rc->get_waypoint(WaypointList::wp_list->waypoint_list);
    else rb::log::error("GameManager: the arena has no way-point list; the new tank stays out");
    SetCameraTargets();
  }
  // Whatever else they patrol, every computer tank heads for the player first.
  rb::Transform* player = p1 ? &p1->transform() : nullptr;
  for (auto& rec : m_Tanks)
    if (StateController* brain = brain_of(*rec)) {
      if (!brain->wayPointList) brain->wayPointList = make_transform_list();
      if (brain->wayPointList->empty()) brain->wayPointList->emplace_back(player);
      else (*brain->wayPointList)[0] = player;
    }
  for (auto& rec : m_Tanks)
    if (StateController* brain = brain_of(*rec))
      if (brain->navMeshAgent) brain->navMeshAgent->set_enabled(true);

  // The wave is on: the tanks the new arena brought back and the new one.
  int computer_tanks = 0;
  for (auto& rec : m_Tanks)
    if (rec->m_PlayerNumber != 1 && rec->m_Instance && rec->m_Instance->active_in_hierarchy()) ++computer_tanks;
  rb::EventLog::emit("wave_start", {{"wave", m_RoundNumber}, {"tanks", computer_tanks}, {"best", best_score::hard()}});
}

void GameManager::switch_off_computer_tanks() {
  for (auto& rec : m_Tanks)
    if (StateController* brain = brain_of(*rec)) {
      brain->aiActive = false;
      set_kinematic(*rec->m_Instance, true);
      if (brain->navMeshAgent) brain->navMeshAgent->set_enabled(false);
    }
}

void GameManager::end_single_player_game() {
  WaveState* waves = WaveState::rc.get();
  const int kills = waves ? waves->kills : 0;
  const bool beaten = best_score::offer(kills);
  if (beaten) {
    set_text(mobile_winner_canvas_text, "Best Score : <color=#FF4F58>" + std::to_string(kills) + "</color> KILLS");
    if (waves) show(waves->new_record, true);
  } else {
    set_text(mobile_winner_canvas_text, "<color=#FF4F58>" + std::to_string(kills) + "</color> KILLS");
  }
  rb::EventLog::emit("game_over", {{"wave", m_RoundNumber}, {"kills", kills}});
  rb::EventLog::emit("best_score", {{"kills", kills}, {"new_record", beaten}});
}

}  // namespace Complete
