/*
 * Destroys itself after m_MaxLifeTime, or explodes on the first trigger entry: bodies found in the
 * sphere are pushed, those with a TankHealth are damaged, the particles are let go and the object
 * is destroyed.
 */
#include "tank/ShellExplosion.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "tank/TankHealth.h"

namespace Complete {

float ShellExplosion::CalculateDamage(rb::Vec3 targetPosition) const {
  const float d = glm::length(targetPosition - transform().position());
  // The larger value wins, and the falloff does not exceed m_MaxDamage: at 2.5 of 5 units it gives
  // 50, so 100 is returned.
  return std::max(m_MaxDamage, m_MaxDamage * (m_ExplosionRadius - d) / m_ExplosionRadius);
}

void ShellExplosion::on_first_frame() { rb::destroy(game_object(), m_MaxLifeTime); }

void ShellExplosion::on_trigger_entered(rb::Collider&) {
  // The first entry sets it off; the object lives until the frame ends.
  if (exploded_) return;
  exploded_ = true;
  const rb::Vec3 centre = transform().position();
  for (rb::Collider* c : rb::Physics::overlap_sphere(centre, m_ExplosionRadius, m_TankMask)) {
    rb::Rigidbody* body = c->attached_rigidbody();
    if (!body) continue;
    body->add_explosion_force(m_ExplosionForce, centre, m_ExplosionRadius);
    if (auto* health = body->game_object().get_component<TankHealth>())
      health->TakeDamage(CalculateDamage(body->position()));
  }
  if (rb::ParticleSystem* p = m_ExplosionParticles.get()) {
    // The particles leave the shell first, or they would be destroyed with it; they go once their
    // own duration is over.
    p->transform().set_parent(nullptr, true);
    p->play();
    rb::destroy(p->game_object(), p->duration);
  }
  if (m_ExplosionAudio) m_ExplosionAudio->play();
  rb::destroy(game_object());
}

}  // namespace Complete
