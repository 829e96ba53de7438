#pragma once
// Keeps a patrolling computer tank from standing still for good. A patrol
// ends where its path ends, up to the agent's stopping distance short of
// the point; when the point is the player and a wall hides the player from
// there, the tank sees nothing, turns nowhere and the wave never ends.
// So a tank whose state drives it somewhere but which has not moved for a
// few seconds first drives on right up to its point, and if it is still
// stuck, takes a short detour to a reachable spot near it before patrolling
// again. Each rescue writes the event "ai_unstuck".
#include "platform/core/Math.h"

class StateController;

class StuckWatch {
 public:
  static constexpr float kStillSeconds = 3;   // unmoved this long counts as stuck
  static constexpr float kStillDistance = 1;  // units moved that count as moving
  static constexpr float kDetourDistance = 8;
  static constexpr float kDetourSeconds = 5;

  // Once a frame while the brain runs. True while a detour drives the tank:
  // the state's own actions wait meanwhile.
  bool step(StateController& tank, float dt);
  // The tank changed state: whatever was done to free it is undone.
  void state_changed(StateController& tank);
  bool detouring() const { return detour_left_ > 0; }

 private:
  bool patrolling(const StateController& tank) const;
  bool begin_detour(StateController& tank);
  rb::Vec3 anchor_{0};
  bool anchored_ = false;
  float still_for_ = 0;
  int rescues_ = 0;
  float saved_stopping_ = -1;  // the agent's own stopping distance while it drives on
  float detour_left_ = 0;
};
