#pragma once
// A bonus pickup lying in the arena. A tank that drives into it gets its
// kind as the next shot, or a speed boost; the pickup then vanishes. Nobody
// takes it, and it plays a short farewell and goes after destroy_time.
#include "common/Tuning.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "common/WeaponKinds.h"

namespace rb {
class AudioSource;
class ParticleSystem;
}  // namespace rb
namespace Complete {
class MatchState;
}

class bonus : public rb::Component {
 public:
  Complete::WeaponKind type = Complete::WeaponKind::Normal;
  rb::Ref<rb::AudioSource> audio;
  rb::AudioClipPtr pickup;
  rb::AudioClipPtr destroy_clip;
  rb::Ref<Complete::MatchState> manager;
  float destroy_time = tuning::kBonusLifetime;
  bool speed_bonus = false;
  rb::AudioClipPtr speed_pickup;
  rb::Ref<rb::ParticleSystem> shell;

  // The name events give this pickup: its kind, or "Speed".
  const char* kind_name() const;
  // Placed in the arena, and a tank driving into it would still get it.
  bool can_be_taken() const;

  rb::Task vanish();
  rb::Task remove();

  void on_trigger_entered(rb::Collider& other) override;

 protected:
  void on_first_frame() override;
  void on_frame() override;

 private:
  void place();
  void take_speed(rb::GameObject& tank);
  void take_weapon(rb::GameObject& tank);
  bool taken_ = false;
  bool placed_ = false;
};
