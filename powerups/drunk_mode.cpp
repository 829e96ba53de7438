#include "powerups/drunk_mode.h"

#include "platform/core/EventLog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/Contact.h"
#include "tank/TankMovement.h"
#include "tank/ball_bullet.h"

void drunk_mode::on_created() {
  // The shell's hit marks the tank as hit by a drunk shell (no hit sound).
  if (auto* ball = get_component<Complete::ball_bullet>()) ball->carries_drunk = true;
}

void drunk_mode::on_contact_began(const rb::Contact& contact) {
  rb::GameObject* tank = contact.other;
  if (!tank || tank->layer() != rb::Layers::kPlayers) return;
  auto* move = tank->get_component<Complete::TankMovement>();
  // Frozen tanks have their driving switched off.
  if (!move || !move->enabled()) return;
  // Already drunk: the flag stays, and the time is not extended.
  const bool fresh = !move->drunk_mode;
  move->drunk_mode = true;
  if (fresh) rb::EventLog::emit("drunk", {{"player", move->m_PlayerNumber}});
}
