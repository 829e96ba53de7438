#pragma once
// The brain of a computer tank. Each frame it runs its current state's
// actions and then weighs that state's transitions; the states, actions,
// decisions and tuning are shared data, and everything per tank lives here.
// It also carries two things that are not states: the blink of a bomb tank
// and the push-back when the tank touches another tank. A patrol that
// leaves the tank standing still is rescued (StuckWatch.h).
#include <string>

#include "ai/StuckWatch.h"
#include "common/BlinkTick.h"
#include "common/TankBrain.h"
#include "platform/core/Colour.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace rb {
class NavMeshAgent;
class Rigidbody;
}  // namespace rb
namespace Complete {
class TankShooting;
}

class EnemyStats;
class State;

class StateController : public TankBrain {
 public:
  const State* currentState = nullptr;
  EnemyStats* enemyStats = nullptr;
  rb::Ref<rb::Transform> eyes;             // origin and direction of every sight cast
  const State* remainState = nullptr;      // as a target: stay where you are
  rb::Ref<rb::NavMeshAgent> navMeshAgent;
  rb::Ref<Complete::TankShooting> tankShooting;
  // wayPointList: TankBrain.
  int nextWayPoint = 0;
  rb::Ref<rb::Transform> chaseTarget;      // what the look decision last saw
  float stateTimeElapsed = 0;
  bool aiActive = false;
  rb::Ref<rb::GameObject> electrick;       // the bomb tank's sparks
  rb::Color orginal_color = rb::Color::white();
  bool bomb_tank = false;
  // movement_sounds: TankBrain.

  // Hands the tank its patrol list (the same list object, shared with the
  // caller) and switches it on or off; the difficulty's attack values go
  // into the shared tuning.
  void SetupAI(bool aiActivationFromTankManager, SharedTransformList wayPointsFromTankManager);
  void TransitionToState(const State* nextState);
  // Adds this frame's time to the state's clock and tests it.
  bool CheckIfCountDownElapsed(float duration);
  void OnExitState();

  void flashing();
  void flash_reset();

  // Numbers the controllers in creation order for the event log.
  int tank_id() const { return id_; }

  void on_contact_began(const rb::Contact& contact) override;

 protected:
  void on_created() override;
  void on_frame() override;

 private:
  void paint(const rb::Color& c);

  rb::Ref<rb::Rigidbody> m_Rigidbody;
  BlinkTick blink_;
  StuckWatch stuck_;
  int id_ = 0;
};
