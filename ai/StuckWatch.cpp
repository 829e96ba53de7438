/*
 * Measures how long a patrolling tank stays near an anchor point and, when that lasts too long,
 * first cuts the agent's stopping distance to 0 and later sends the tank on a detour.
 * StateController calls step before the state's actions and skips them while it returns true, so
 * they cannot redirect a detour. A move to a different state goes through state_changed, which
 * clears this progress.
 */
#include "ai/StuckWatch.h"

#include <cmath>
#include <vector>

#include "ai/PatrolAction.h"
#include "ai/State.h"
#include "ai/StateController.h"
#include "platform/core/EventLog.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"

bool StuckWatch::patrolling(const StateController& tank) const {
  if (!tank.currentState) return false;
  for (const Action* a : tank.currentState->actions)
    if (dynamic_cast<const PatrolAction*>(a)) return true;
  return false;
}

bool StuckWatch::step(StateController& tank, float dt) {
  rb::NavMeshAgent* agent = tank.navMeshAgent.get();
  const rb::Vec3 at = tank.transform().position();
  if (!agent || !agent->enabled() || !(dt > 0)) return detouring();
  if (detour_left_ > 0) {
    detour_left_ -= dt;
    // While a path is pending, the remaining distance may not belong to the new destination yet.
    const bool there = !agent->path_pending() && agent->remaining_distance() <= 1;
    if (there) detour_left_ = 0;
    if (detour_left_ <= 0) {
      anchor_ = at;
      still_for_ = 0;
    }
    return detour_left_ > 0;
  }
  if (!anchored_ || !patrolling(tank) || glm::length(at - anchor_) > kStillDistance) {
    anchor_ = at;
    anchored_ = true;
    still_for_ = 0;
    return false;
  }
  still_for_ += dt;
  if (still_for_ < kStillSeconds) return false;
  still_for_ = 0;
  ++rescues_;
  // A negative saved value means the stopping distance is untouched, so this happens at most once
  // until the state changes; an agent already at 0 goes straight to a detour.
  if (saved_stopping_ < 0 && agent->stopping_distance() > 0) {
    // Nearer may be enough: from closer in the point (the player) shows.
    saved_stopping_ = agent->stopping_distance();
    agent->set_stopping_distance(0);
    rb::EventLog::emit("ai_unstuck", {{"tank", tank.tank_id()}, {"how", "closer"}});
    return false;
  }
  return begin_detour(tank);
}

bool StuckWatch::begin_detour(StateController& tank) {
  rb::NavMeshAgent* agent = tank.navMeshAgent.get();
  const rb::Vec3 at = tank.transform().position();
  // Eight ways round, starting somewhere new each time, so two stuck tanks
  // (or one stuck twice) do not all try the same spot.
  std::vector<rb::Vec3> corners;
  for (int i = 0; i < 8; ++i) {
    // Tank 1 on its second rescue starts at (3 + 2 + 0) % 8 = 5, which is 225 degrees; tank 2
    // starts at 0.
    const float a = static_cast<float>((tank.tank_id() * 3 + rescues_ + i) % 8) * 45.0f * rb::kDeg2Rad;
    const rb::Vec3 want = at + rb::Vec3(std::sin(a), 0, std::cos(a)) * kDetourDistance;
    rb::Vec3 spot;
    if (!rb::NavMesh::sample_position(want, 3, spot)) continue;
    if (glm::length(spot - at) < kDetourDistance * 0.5f) continue;
    if (!rb::NavMesh::find_path(at, spot, corners)) continue;
    agent->set_destination(spot);
    agent->resume();
    detour_left_ = kDetourSeconds;
    rb::EventLog::emit("ai_unstuck", {{"tank", tank.tank_id()}, {"how", "detour"}});
    return true;
  }
  // With no usable spot the patrol carries on, and the next rescue starts one direction further
  // round.
  return false;
}

void StuckWatch::state_changed(StateController& tank) {
  // Must come before the reset to -1, or the agent's own distance is lost.
  if (saved_stopping_ >= 0)
    if (rb::NavMeshAgent* agent = tank.navMeshAgent.get()) agent->set_stopping_distance(saved_stopping_);
  saved_stopping_ = -1;
  rescues_ = 0;
  still_for_ = 0;
  detour_left_ = 0;
  anchored_ = false;
}
