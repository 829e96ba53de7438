#pragma once
// An area explosion: the first collider that enters its trigger sets it off,
// and every tank in the sphere is pushed and takes the full damage.
#include <cstdint>

#include "common/Tuning.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"

namespace rb {
class AudioSource;
class ParticleSystem;
}  // namespace rb

namespace Complete {

class ShellExplosion : public rb::Component {
 public:
  uint32_t m_TankMask = rb::Layers::mask(rb::Layers::kPlayers);
  rb::Ref<rb::ParticleSystem> m_ExplosionParticles;
  rb::Ref<rb::AudioSource> m_ExplosionAudio;
  float m_MaxDamage = tuning::kBlastDamageDefault;
  float m_ExplosionForce = tuning::kBlastForce;
  float m_MaxLifeTime = tuning::kShellLifetime;
  float m_ExplosionRadius = tuning::kBlastRadius;

  float CalculateDamage(rb::Vec3 targetPosition) const;

  void on_trigger_entered(rb::Collider& other) override;

 protected:
  void on_first_frame() override;

 private:
  bool exploded_ = false;
};

}  // namespace Complete
