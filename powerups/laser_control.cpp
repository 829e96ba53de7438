/*
 * Turns each entry of a tank into one logged event and one TakeDamage call; the event is logged
 * even when the tank's guard time then keeps the hit from costing health.
 */
#include "powerups/laser_control.h"

#include "platform/core/EventLog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider.h"
#include "tank/TankHealth.h"
#include "tank/TankShooting.h"

void laser_control::on_trigger_entered(rb::Collider& other) {
  rb::GameObject& tank = other.game_object();
  if (tank.layer() != rb::Layers::kPlayers) return;
  auto* health = tank.get_component<Complete::TankHealth>();
  if (!health) return;
  const auto* shooting = tank.get_component<Complete::TankShooting>();
  rb::EventLog::emit("laser_hit", {{"player", shooting ? shooting->m_PlayerNumber : 0}});
  health->TakeDamage(tuning::kLaserDamage);
}
