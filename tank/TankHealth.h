#pragma once
// A tank's health: the bar above it, the reaction to hits (flash, shake, hit
// sound, smoke and fire when low) and the death explosion, after which the
// tank object is switched off; the round loop reads that as the tank being
// out. All health loss goes through TakeDamage.
#include <vector>

#include "common/Tuning.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Colour.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"

namespace rb {
class AudioSource;
class Image;
class ParticleSystem;
class Slider;
}  // namespace rb

namespace Complete {

class TankHealth : public rb::Component {
 public:
  float m_StartingHealth = tuning::kTankHealth;
  rb::Ref<rb::Slider> m_Slider;
  rb::Ref<rb::Image> m_FillImage;
  rb::Color m_FullHealthColor{0, 1, 0, 1};
  rb::Color m_ZeroHealthColor{1, 0, 0, 1};
  std::vector<rb::Template> m_ExplosionPrefab;
  rb::Ref<rb::AudioSource> m_ExplosionAudio;
  rb::Ref<rb::ParticleSystem> m_ExplosionParticles;
  float m_CurrentHealth = tuning::kTankHealth;
  bool m_Dead = false;
  rb::Ref<rb::GameObject> destroying_particle;
  rb::Color particle_color;
  rb::Ref<rb::GameObject> health_plus;
  rb::Ref<rb::GameObject> smoke;
  rb::AudioClipPtr defence;
  rb::Ref<rb::AudioSource> defence_source;
  rb::Ref<rb::GameObject> fire;
  bool ice = false;
  bool drunk = false;
  rb::Ref<rb::ParticleSystem> red_flash;
  rb::Ref<rb::GameObject> arrow_canvas;
  rb::AudioClipPtr hearth_clip;
  rb::AudioClipPtr ice_defence;
  bool bomb_tank = false;
  rb::Template bomb_tank_particle;
  rb::Template big_tank_particle;
  bool big_tank = false;
  bool damge = false;
  bool wait_damge = false;
  // The burnt patch a death leaves on the arena's ground (none: no mark).
  rb::Template wreck_mark;

  void TakeDamage(float amount);
  void SetHealthUI();
  void health_delete();

  rb::Task wait_damage();
  rb::Task use_damage();
  rb::Task health_effects();

 protected:
  void on_first_frame() override;
  void on_enabled() override;

 private:
  void OnDeath();
  void leave_wreck_mark();
  void prepare_explosion(bool tint);
  int player_number() const;
  bool movement_enabled() const;
};

}  // namespace Complete
