/*
 * Steers the computer's tank by overwriting the first entry of its brain's patrol list and its
 * agent's stopping distance; with no tank, brain or list, nothing changes.
 */
#include "powerups/computer_lure.h"

#include "common/MatchState.h"
#include "common/TankBrain.h"
#include "common/Tuning.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "tank/TankShooting.h"

void lure_computer(rb::Transform* goal, float stopping_distance) {
  const auto& computer = Complete::MatchState::p2;
  if (!computer) return;
  rb::GameObject& tank = computer->game_object();
  auto* brain = tank.get_component<TankBrain>();
  // The brain holds its list by pointer, so the write below reaches everyone who shares that list.
  if (!brain || !brain->wayPointList) return;
  TransformList& points = *brain->wayPointList;
  // An empty list gets its first point rather than losing the goal.
  if (points.empty()) points.emplace_back(goal);
  else points[0] = goal;
  if (auto* agent = tank.get_component<rb::NavMeshAgent>()) agent->set_stopping_distance(stopping_distance);
}

void lure_computer_to_player() {
  const auto& player = Complete::MatchState::p1;
  lure_computer(player ? &player->transform() : nullptr, tuning::kPlayerStop);
}
