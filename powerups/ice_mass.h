#pragma once
// The ice block round a frozen tank: the tank can neither drive, turn nor
// fire, loses its axis locks (it tilts and spins when pushed) and shows a
// countdown; it thaws 0.2 s before the block goes. A tank that dies inside
// the ice gets its locks and flags back at once, so it comes back whole.
#include "common/Tuning.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace rb {
class AudioSource;
class NavMeshAgent;
class Rigidbody;
class TextMesh;
}  // namespace rb
class TankBrain;
namespace Complete {
class TankHealth;
class TankMovement;
class TankShooting;
}  // namespace Complete

class ice_mass : public rb::Component {
 public:
  float life_time = tuning::kIceSeconds;
  rb::Ref<rb::GameObject> m_tank;
  rb::Ref<Complete::TankShooting> shoting;
  rb::Ref<rb::Rigidbody> rb;
  rb::Ref<rb::NavMeshAgent> nav;
  rb::Ref<TankBrain> state;  // the computer tank's brain, when it has one
  rb::Ref<Complete::TankMovement> move;
  rb::Ref<Complete::TankHealth> health;
  rb::AudioClipPtr ice_touch;
  rb::Ref<rb::AudioSource> source;
  float wait_time = 0;
  bool smoke_open = false;
  bool fire_open = false;
  rb::Ref<rb::TextMesh> timer_text;
  float timer = 0;
  rb::Ref<rb::AudioSource> ice_timer_sounds;

  // The axis locks a tank drives with: Y position, X and Z rotation.
  static constexpr uint32_t kDriveConstraints = 4 + 16 + 64;

  rb::Task tick(float t, int times);
  rb::Task first_crack();
  rb::Task thaw();

 protected:
  void on_first_frame() override;
  void on_frame() override;

 private:
  void freeze();
  // What the thaw gives back; `alive` also hands driving and firing back.
  void restore(bool alive);
  int player_number() const;
  bool restored_ = false;
};
