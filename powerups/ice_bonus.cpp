#include "powerups/ice_bonus.h"

#include "platform/core/Layers.h"
#include "platform/physics/Contact.h"
#include "powerups/ice_mass.h"
#include "tank/TankShooting.h"
#include "tank/ball_bullet.h"

void ice_bonus::on_created() {
  // The shell's hit marks the tank as hit by ice (its hit sound reads it).
  if (auto* ball = get_component<Complete::ball_bullet>()) ball->carries_ice = true;
}

void ice_bonus::on_contact_began(const rb::Contact& contact) {
  rb::GameObject* tank = contact.other;
  if (!tank || tank->layer() != rb::Layers::kPlayers) return;
  // A frozen tank has its gun switched off: no second block. Nor does a
  // tank that this very ball has just destroyed get one.
  auto* shooting = tank->get_component<Complete::TankShooting>();
  if (!shooting || !shooting->is_active_and_enabled() || !IceMass.valid()) return;
  rb::GameObject& block = IceMass.instantiate(tank->transform().position(), tank->transform().rotation());
  instance = block.get_component<ice_mass>();
  if (instance) instance->m_tank = tank;
}
