#pragma once
// Drives a player's tank from the on-screen joystick: a smooth turn towards
// the stick's heading, a drive by position moves in the physics step, the
// engine sound, the push-off when two tanks meet, and the two timed effects
// power-ups switch on (a speed boost and reversed controls).
#include <vector>

#include "common/Tuning.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Colour.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"

namespace rb {
class AudioSource;
class ParticleSystem;
class Rigidbody;
}  // namespace rb

class WheelSkid;

namespace Complete {

class TankMovement : public rb::Component {
 public:
  int m_PlayerNumber = 1;
  float m_Speed = tuning::kDriveSpeed;
  float m_TurnSpeed = tuning::kTurnSpeed;
  rb::Ref<rb::AudioSource> m_MovementAudio;
  rb::AudioClipPtr m_EngineIdling;
  rb::AudioClipPtr m_EngineDriving;
  float m_PitchRange = tuning::kEnginePitchRange;
  rb::Ref<rb::Rigidbody> m_Rigidbody;
  float m_MovementInputValue = 0;
  float m_TurnInputValue = 0;
  float m_OriginalPitch = 1;
  std::vector<rb::Ref<rb::ParticleSystem>> m_particleSystems;
  rb::AudioClipPtr collision_clip;
  rb::Ref<rb::AudioSource> collision_audio;
  rb::Template collision_effect;
  rb::AudioClipPtr wall_collision;  // no wall contact plays it
  bool drunk_mode = false;
  float max_drunk_time = tuning::kDrunkSeconds;
  float drunk_time = tuning::kDrunkSeconds;
  rb::Color drunk_color{0.55f, 0.9f, 0.2f, 1};
  rb::Color orginal_color;
  rb::Ref<rb::GameObject> drunk_effect;
  float first_speed = tuning::kDriveSpeed;
  float speed_percent = tuning::kBoostShareDefault;
  bool speed_upper = false;
  rb::Ref<rb::GameObject> speed_particle;
  rb::Template marks;  // the track-mark renderer, one copy per tank
  rb::Ref<WheelSkid> skid1, skid2;
  rb::Ref<rb::Transform> speed_fire_transform;
  rb::Ref<rb::Transform> fire_transform;
  float launch_time = tuning::kLaunchSpeed;  // the normal launch force, kept through a boost
  float mobile_rotate_speed = tuning::kMobileTurnSpeed;
  float y_rotate = 0;
  bool color_chance = false;

  void speed_up();
  rb::Task speed_release();
  void drunk_color_chance(bool org);
  void EngineAudio();
  void Move();
  void Turn();
  void get_render();

  // The heading the stick asks for, or `current` when it asks for none.
  static float stick_heading(float h, float v, float current);

  void on_contact_began(const rb::Contact& contact) override;

 protected:
  void on_created() override;
  void on_enabled() override;
  void on_disabled() override;
  void on_first_frame() override;
  void on_frame() override;
  void on_physics_step() override;

 private:
  void end_boost();
  rb::Sequence release_;
};

}  // namespace Complete
