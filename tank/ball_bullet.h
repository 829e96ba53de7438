#pragma once
// A bouncing ball shell: it lives m_MaxLifeTime seconds, damages the first
// tank it touches and hands its round back to the shooter's magazine. It is
// also the body of the shrapnel shell, its fragments and the ice and drunk
// shells. Its end writes a "shell_end" event: "lifetime", "tank", or "limit"
// (an arena limit, or falling out of the world); a shell cleared at a round
// end writes none. Each bounce off a wall plays a short "tink" and writes
// a "shell_bounce" event.
#include <cstdint>

#include "common/Tuning.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"

namespace rb {
class AudioSource;
}

namespace Complete {

class TankShooting;

class ball_bullet : public rb::Component {
 public:
  uint32_t m_TankMask = 0;
  rb::Ref<rb::AudioSource> m_ExplosionAudio;
  float m_MaxDamage = tuning::kBlastDamageDefault;
  float m_ExplosionForce = tuning::kBlastForce;
  float m_MaxLifeTime = tuning::kShellLifetime;
  float m_ExplosionRadius = tuning::kBlastRadius;
  rb::AudioClipPtr clip;
  rb::AudioClipPtr bounce_clip;  // played off each wall it bounces from
  rb::Ref<TankShooting> shoting;
  rb::Template shell_effect;
  // Set by the ice and drunk shells' own components when they are made: a
  // hit marks the tank with them, and its hit sound depends on them.
  bool carries_ice = false;
  bool carries_drunk = false;

  float CalculateDamage(rb::Vec3 targetPosition) const;

  rb::Task end_sound();
  rb::Task end_effect();

  void on_contact_began(const rb::Contact& contact) override;

 protected:
  void on_first_frame() override;
  void on_frame() override;
  void on_destroyed() override;

 private:
  // Gives a round back while the shooter's magazine is short of full.
  bool return_round();
  void spawn_effect(rb::Transform* parent);
  void report_end(const char* reason);
  void bounce();
  bool spent_ = false;  // destroyed by a contact; later contacts this step do nothing
  bool reported_ = false;
  bool started_ = false;  // its first frame has run and armed the lifetime
  double born_ = 0;
  double last_bounce_ = -1;
};

}  // namespace Complete
