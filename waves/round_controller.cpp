/*
 * Builds the extra computer tank of a wave and keeps the single-player display, heart timer and
 * blink running. A tank takes two calls: tank_spawn() creates the object and a fresh record in
 * m_tank, and get_waypoint() later starts its brain and lists that record with the match. Both
 * work on m_tank, so they must alternate. The speed carries over from one spawn to the next, while
 * the kind depends on level alone.
 */
#include "common/Tuning.h"
#include "waves/round_controller.h"

#include <string>

#include "ai/StateController.h"
#include "common/BestScore.h"
#include "common/PaintModel.h"
#include "common/PlayerColors.h"
#include "match/CameraControl.h"
#include "match/GameManager.h"
#include "match/TankManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tank/TankHealth.h"
#include "tank/TankLamp.h"
#include "tank/TankShooting.h"
#include "waves/heart_model.h"

namespace {

using Complete::GameManager;

constexpr float kBombScale = 0.75f;

template <class T>
void show(const rb::Ref<T>& r, bool on) {
  if (r) r->game_object().set_active(on);
}
void show(const rb::Ref<rb::GameObject>& o, bool on) {
  if (o) o->set_active(on);
}

rb::GameObject* player_tank() {
  return GameManager::p1 ? &GameManager::p1->game_object() : nullptr;
}

}  // namespace

round_controller::Kind round_controller::kind_for(int waves_cleared) {
  // Five is tested before three, so 15 gives a big tank although both divide it; 6 gives a bomb
  // and 4 a normal one.
  if (waves_cleared % 5 == 0) return Kind::Big;
  if (waves_cleared % 3 == 0) return Kind::Bomb;
  return Kind::Normal;
}

void round_controller::on_created() {
  rc = this;
  // The template is kept apart because tank_spawn() replaces m_tank with an empty record and needs
  // the template to fill it.
  if (m_tank) instance = m_tank->tank_prefab;
  else rb::log::error("round_controller: the scene gives no computer tank record");
  // heart_second is the interval only until the first frame; from then on it is the running
  // countdown, so the full length is saved here for each restart.
  second_first = heart_second;
  speed = real_speed;
  show(new_record, false);
  show(capsuse_shadow, false);
  show(right_panel, true);
  if (best_score) best_score->text = "Best : " + std::to_string(best_score::hard());
  show(best_score_object, true);
}

void round_controller::on_first_frame() { orginal = Complete::stored_player_color(1); }

void round_controller::tank_spawn() {
  GameManager* gm = GameManager::manager.get();
  if (!gm || !instance.valid()) return;
  m_tank = std::make_shared<Complete::TankManager>();
  m_tank->tank_prefab = instance;

  rb::Vec3 at(0);
  rb::Quat facing = rb::quat_identity();
  const auto& points = gm->p2_spawn_position;
  if (points.empty()) {
    rb::log::error("round_controller: no computer spawn point; the new tank starts at the centre");
  } else {
    const int k = rb::Random::range_int(0, static_cast<int>(points.size()));
    // An empty entry leaves the tank at the origin with no rotation, just as an empty list does.
    if (points[k]) {
      at = points[k]->position();
      facing = points[k]->rotation();
    }
  }
  rb::GameObject& tank = instance.instantiate(at, facing);
  m_tank->m_Instance = &tank;
  m_tank->m_PlayerNumber = 2;
  m_tank->big_tank = false;

  // This must come before the kind is dressed, because make_big() and make_normal() pass speed to
  // the agent. Starting from 9, levels 1 to 8 give 9, 8, 8, 7, 7, 6, 6, 5. The drop is applied per
  // call, so a second spawn at the same even level lowers the speed again.
  if (speed > tuning::kSlowestComputerSpeed && level % 2 == 0) speed -= 1;
  switch (kind_for(level)) {
    case Kind::Big: make_big(tank); break;
    case Kind::Bomb: make_bomb(tank); break;
    case Kind::Normal: make_normal(tank); break;
  }
  // Setup() comes last so that the kind's flags and colour are already on the record when it runs.
  m_tank->Setup();
}

void round_controller::make_big(rb::GameObject& tank) {
  auto* agent = tank.get_component<rb::NavMeshAgent>();
  auto* health = tank.get_component<Complete::TankHealth>();
  auto* gun = tank.get_component<Complete::TankShooting>();
  if (agent) {
    agent->set_speed(speed);
    agent->set_angular_speed(tuning::kBigTankTurnSpeed);
  }
  if (health) {
    if (health->m_Slider) health->m_Slider->game_object().set_active(true);
    health->m_StartingHealth = tuning::kBigTankHealth;
    health->m_CurrentHealth = tuning::kBigTankHealth;
    if (health->m_Slider) health->m_Slider->max_value = tuning::kBigTankHealth;
    // Both health values and the slider's maximum are changed first, so the bar is refreshed from
    // the new figures.
    health->SetHealthUI();
    health->big_tank = true;
    health->defence = big_armor;
  }
  if (gun) {
    gun->m_FireClip = gun->m_bigclip;
    gun->m_MaxChargeTime = tuning::kBigTankCooldown;
    // Without a valid heavy shell the tank keeps the one from its template.
    if (big_ball.valid()) gun->type.normal() = big_ball;
  }
  tank.transform().set_local_scale(rb::Vec3(big_rate));
  m_tank->big_tank = true;
  m_tank->m_PlayerColor = big_color;
  // The camouflage is for the body: at night the lamp's pool and beam are
  // already lit here and keep their own soft glow.
  const auto* lamp = tank.get_component<TankLamp>();
  for (rb::MeshRenderer* r : tank.get_components_in_children<rb::MeshRenderer>())
    if (!lamp || (r != lamp->pool.get() && r != lamp->beam.get())) r->material()->main_texture = soldier_texture;
}

// The wave's speed is deliberately not passed to the agent here: a bomb tank starts from its
// template's own speed, which the electric record doubles.
void round_controller::make_bomb(rb::GameObject& tank) {
  m_tank->electric = true;
  tank.transform().set_local_scale(rb::Vec3(kBombScale));
  if (auto* brain = tank.get_component<StateController>()) {
    brain->orginal_color = Complete::stored_player_color(2);
    brain->bomb_tank = true;
  }
  if (auto* health = tank.get_component<Complete::TankHealth>()) health->bomb_tank = true;
}

void round_controller::make_normal(rb::GameObject& tank) {
  if (auto* agent = tank.get_component<rb::NavMeshAgent>()) agent->set_speed(speed);
  if (auto* health = tank.get_component<Complete::TankHealth>())
    if (health->m_Slider) health->m_Slider->game_object().set_active(false);
}

void round_controller::get_waypoint(const Waypoints& waypoint) {
  GameManager* gm = GameManager::manager.get();
  // Leaving here also leaves the record out of the match's list.
  if (!gm || !m_tank || !m_tank->m_Instance || !waypoint) return;
  // The arena's own list: its markers are gone from it from now on, and
  // every tank given it heads for the player.
  waypoint->clear();
  // With no player tank the list stays empty, yet the brain is still started with it.
  if (rb::GameObject* player = player_tank()) waypoint->emplace_back(&player->transform());
  if (auto* brain = m_tank->m_Instance->get_component<StateController>()) {
    brain->wayPointList = waypoint;
    brain->SetupAI(true, waypoint);
    brain->aiActive = true;
  }
  // Nothing checks for a record that is already listed, so this is to be called once for each
  // spawned tank.
  gm->m_Tanks.push_back(m_tank);
}

void round_controller::on_frame() {
  GameManager* gm = GameManager::manager.get();
  if (cam) average_pos = cam->center_pos;
  if (kills_count) kills_count->text = "KILLS : <color=#FF4F58>" + std::to_string(kills) + "</color>";
  // The countdown stands still while the match is ending. The heart appears on the frame after the
  // timer reaches zero or less, and any overshoot is dropped: 0.01 left minus a 0.016 frame gives
  // -0.006, then a full interval starts.
  if (!gm || !gm->ending) {
    if (heart_second > 0) {
      heart_second -= rb::Time::delta_time();
    } else {
      spawn_heart();
      heart_second = second_first;
    }
  }
  const bool winner_screen = gm && gm->winner_canvas && gm->winner_canvas->active_self();
  show(right_panel, !winner_screen);
  show(best_score_object, !winner_screen);
  show(capsuse_shadow, false);
  if (flash) flashing();
}

void round_controller::spawn_heart() {
  rb::GameObject* player = player_tank();
  // Both checks precede instantiate(), so no heart is created that could not be placed.
  if (!heart.valid() || !player) return;
  heart_model::place_near_player(heart.instantiate(), player->transform().position());
}

void round_controller::paint_player(const rb::Color& c) {
  if (rb::GameObject* player = player_tank()) Complete::paint_model(*player, c);
}

void round_controller::flashing() {
  const bool lit = blink_.step(rb::Time::delta_time());
  // The tank is repainted on every frame while flash is set, so another colour given to it
  // meanwhile does not last.
  paint_player(lit ? flash_color : orginal);
}

void round_controller::flash_reset() {
  flash = false;
  // on_frame() stops painting once flash is off, so a tank caught in the lit phase would keep
  // flash_color without this.
  paint_player(orginal);
  blink_.reset();
}
