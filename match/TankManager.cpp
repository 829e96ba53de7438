#include "match/TankManager.h"

#include "ai/StateController.h"
#include "common/MatchState.h"
#include "common/PaintModel.h"
#include "common/PlayerColors.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/ui/Canvas.h"
#include "tank/TankMovement.h"
#include "tank/TankShooting.h"

namespace Complete {

namespace {
// A single-player spawn list needs a point at the far end of the player's
// half; without one, any point does rather than drawing for ever.
constexpr float kPlayerOneFarEnd = -10;

// The electric computer tank drives twice as fast as the agent was set, and
// shows its sparks.
void charge_electric(rb::GameObject& tank) {
  if (auto* agent = tank.get_component<rb::NavMeshAgent>()) agent->set_speed(agent->speed() * 2);
  if (auto* brain = tank.get_component<StateController>())
    if (brain->electrick) brain->electrick->set_active(true);
}
}  // namespace

void TankManager::Setup() {
  if (!m_Instance) return;
  rb::GameObject& tank = *m_Instance;
  m_Movement = tank.get_component<TankMovement>();
  m_Shooting = tank.get_component<TankShooting>();
  rb::Canvas* canvas = tank.get_component_in_children<rb::Canvas>();
  m_CanvasGameObject = canvas ? &canvas->game_object() : nullptr;
  if (electric) charge_electric(tank);
  if (m_Movement) m_Movement->m_PlayerNumber = m_PlayerNumber;
  if (m_Shooting) m_Shooting->m_PlayerNumber = m_PlayerNumber;
  else rb::log::error("tank \"", tank.name(), "\" has no TankShooting");
  if (!electric && !big_tank) m_PlayerColor = stored_player_color(m_PlayerNumber);
  paint_model(tank, m_PlayerColor);
}

void TankManager::set_control(bool on) {
  if (m_Movement) m_Movement->set_enabled(on);
  if (m_Shooting) m_Shooting->set_enabled(on);
  if (m_CanvasGameObject) m_CanvasGameObject->set_active(on);
}

void TankManager::EnableControl() { set_control(true); }
void TankManager::DisableControl() { set_control(false); }

void TankManager::Reset(const std::vector<rb::Ref<rb::Transform>>& rndm) {
  if (!m_Instance || rndm.empty()) return;
  const int n = static_cast<int>(rndm.size());
  const bool far_end_only = MatchState::single_player() && m_PlayerNumber == 1;
  bool has_far_end = false;
  for (auto& p : rndm) has_far_end = has_far_end || (p && p->position().z <= kPlayerOneFarEnd);
  if (far_end_only && !has_far_end)
    rb::log::warn("no player-1 spawn point lies at z <= ", kPlayerOneFarEnd, "; using any point");
  // Each rejected draw still switches the tank off and on once, as a fresh
  // placement would.
  int draws = 0;
  int k = 0;
  for (;;) {
    k = rb::Random::range_int(0, n);
    ++draws;
    if (!far_end_only || !has_far_end || (rndm[k] && rndm[k]->position().z <= kPlayerOneFarEnd)) break;
  }
  if (rndm[k]) m_Instance->transform().set_position_and_rotation(rndm[k]->position(), rndm[k]->rotation());
  for (int i = 0; i < draws; ++i) {
    m_Instance->set_active(false);
    m_Instance->set_active(true);
  }
  if (electric) charge_electric(*m_Instance);
}

}  // namespace Complete
