// Spawning: the tanks of the match are copied from their records' templates
// at the match scene's own spawn points, handed to the camera rig, and re-placed
// whenever an arena hands over its points.
#include "arena/scence_type.h"
#include "match/CameraControl.h"
#include "match/GameManager.h"
#include "platform/core/Random.h"
#include "tank/TankShooting.h"

namespace Complete {

// The order matters: the camera targets are read from the instances SpawnAllTanks creates, and the
// first round start locks those same tanks.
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
    // An empty list or a null point fails the test below, and the tank then starts at the origin,
    // unrotated.
    const int k = rb::Random::range_int(0, static_cast<int>(points.size()));
    if (k < static_cast<int>(points.size()) && points[k]) {
      pos = points[k]->position();
      rot = points[k]->rotation();
    }
    // The instance and player number are filled in before Setup is called on the record.
    rec.m_Instance = &rec.tank_prefab.instantiate(pos, rot);
    rec.m_PlayerNumber = static_cast<int>(i) + 1;
    rec.Setup();
    tank_list.emplace_back(rec.m_Instance);
  }
  p1 = tank_list.size() > 0 && tank_list[0] ? tank_list[0]->get_component<TankShooting>() : nullptr;
  p2 = tank_list.size() > 1 && tank_list[1] ? tank_list[1]->get_component<TankShooting>() : nullptr;
  // Comes after p1 and p2 are set, because the set-up looks for the computer's brain on p2.
  if (AI) setup_first_computer_tank();
}

// Replaces the whole list, one entry per record, null where a record has no tank. It is called
// again when a wave's new tank has joined.
void GameManager::SetCameraTargets() {
  if (!m_CameraControl) return;
  std::vector<rb::Ref<rb::Transform>> targets;
  for (auto& rec : m_Tanks)
    targets.emplace_back(rec->m_Instance ? &rec->m_Instance->transform() : nullptr);
  m_CameraControl->m_Targets = std::move(targets);
}

// The first record uses the first list; all later ones share the second.
void GameManager::reset_tanks(const SpawnList& p1_points, const SpawnList& p2_points) {
  for (size_t i = 0; i < m_Tanks.size(); ++i)
    if (m_Tanks[i]) m_Tanks[i]->Reset(i == 0 ? p1_points : p2_points);
}

// Moves no tank itself; placing them is the work of reset_tanks.
void GameManager::ResetAllTanks() {
  if (!end_game && scence_type::theme) scence_type::theme->random_theme();
}

void GameManager::EnableTankControl() {
  for (auto& rec : m_Tanks) rec->EnableControl();
}

void GameManager::DisableTankControl() {
  for (auto& rec : m_Tanks) rec->DisableControl();
}

}  // namespace Complete
