#include "ai/StateController.h"

#include "ai/Difficulty.h"
#include "ai/EnemyStats.h"
#include "ai/State.h"
#include "common/CameraShake.h"
#include "common/PaintModel.h"
#include "common/Tuning.h"
#include "platform/core/EventLog.h"
#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "tank/TankHealth.h"
#include "tank/TankShooting.h"

namespace {

// The push that parts a computer tank from a tank it ran into, as a force
// over one physics step.
const rb::Color kBlinkRed{1, 0, 0, 1};

int g_next_id = 0;

}  // namespace

void StateController::on_created() {
  id_ = ++g_next_id;
  m_Rigidbody = get_component<rb::Rigidbody>();
  tankShooting = get_component<Complete::TankShooting>();
  navMeshAgent = get_component<rb::NavMeshAgent>();
  if (bomb_tank && navMeshAgent) navMeshAgent->set_stopping_distance(0);
}

void StateController::SetupAI(bool aiActivationFromTankManager, SharedTransformList wayPointsFromTankManager) {
  wayPointList = wayPointsFromTankManager ? std::move(wayPointsFromTankManager) : make_transform_list();
  aiActive = aiActivationFromTankManager;
  if (enemyStats) {
    if (ai_difficulty::hard()) {
      enemyStats->attackRate = 0;
      enemyStats->attackRange = tuning::kHardAttackRange;
    } else {
      enemyStats->attackRange = tuning::kEasyAttackRange;
    }
  }
  if (navMeshAgent) {
    navMeshAgent->set_enabled(aiActive);
    if (bomb_tank) navMeshAgent->set_stopping_distance(0);
  }
}

void StateController::on_frame() {
  if (bomb_tank) {
    if (!blink_.elapsed()) flashing();
    else flash_reset();
  }
  if (!aiActive) return;
  // The state that runs this frame, even if a transition replaces it midway.
  if (const State* state = currentState) {
    if (!stuck_.step(*this, rb::Time::delta_time())) state->DoActions(*this);
    state->CheckTransitions(*this);
    // Logged once a frame, for the state the frame ends in: a state a
    // later transition replaced in the same frame never ran.
    if (currentState != state && currentState)
      rb::EventLog::emit("ai_state", {{"tank", id_}, {"state", currentState->name}});
  }
  // Physics and the navigation may tip the tank; it always stands level.
  rb::Transform& t = transform();
  t.set_euler_angles(rb::Vec3(0, t.euler_angles().y, 0));
}

void StateController::TransitionToState(const State* nextState) {
  if (!nextState || nextState == remainState) return;
  if (nextState != currentState) stuck_.state_changed(*this);
  currentState = nextState;
  stateTimeElapsed = 0;
}

bool StateController::CheckIfCountDownElapsed(float duration) {
  stateTimeElapsed += rb::Time::delta_time();
  return stateTimeElapsed >= duration;
}

void StateController::OnExitState() { stateTimeElapsed = 0; }

void StateController::flashing() {
  paint(blink_.step(rb::Time::delta_time()) ? kBlinkRed : orginal_color);
}

void StateController::flash_reset() {
  paint(orginal_color);
  blink_.reset();
}

void StateController::paint(const rb::Color& c) { Complete::paint_model(game_object(), c); }

void StateController::on_contact_began(const rb::Contact& contact) {
  rb::GameObject* other = contact.other;
  if (!other || other->layer() != rb::Layers::kPlayers) return;
  if (bomb_tank) {
    auto* victim = other->get_component<Complete::TankHealth>();
    auto* gun = other->get_component<Complete::TankShooting>();
    if (victim && gun && gun->m_PlayerNumber == 1) {
      victim->TakeDamage(tuning::kBombDamage);
      if (auto* own = get_component<Complete::TankHealth>()) {
        own->bomb_tank = true;
        own->TakeDamage(tuning::kBombSelfDamage);
      }
      if (rb::Camera* cam = rb::Camera::main())
        if (auto* shake = cam->get_component<CameraShake>()) shake->shaker();
      rb::EventLog::emit("bomb_hit", {{"tank", id_}});
    }
  }
  if (!m_Rigidbody) return;
  rb::Vec3 away = transform().position() - other->transform().position();
  const float len = glm::length(away);
  if (len <= 1e-6f) return;  // on top of each other: no direction to part along
  m_Rigidbody->add_force(away / len * tuning::kComputerPushBack, rb::ForceMode::Force);
}
