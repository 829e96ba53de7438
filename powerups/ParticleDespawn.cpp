/*
 * Times the effect's removal by its particle system and deals its one hit through the tank's
 * TankHealth.
 */
#include "common/Tuning.h"
#include "powerups/ParticleDespawn.h"

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "tank/TankHealth.h"

void ParticleDespawn::on_frame() {
  if (auto* p = get_component<rb::ParticleSystem>()) Durration = p->duration;
  // Asked again every frame; the first request wins.
  rb::destroy(game_object(), Durration);
}

void ParticleDespawn::on_trigger_entered(rb::Collider& other) {
  rb::GameObject& tank = other.game_object();
  if (damage || tank.layer() != rb::Layers::kPlayers) return;
  auto* health = tank.get_component<Complete::TankHealth>();
  if (!health) return;
  // Set only once a TankHealth is found, so an object on the players' layer without one does not
  // use up the single hit.
  damage = true;
  health->TakeDamage(tuning::kBlastCloudDamage);
}
