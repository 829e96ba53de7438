#pragma once
// Fires a tank's weapon: the normal gun with its small magazine of bouncing
// balls, or, for exactly one shot, a special weapon a power-up gave it. Every
// shot starts a cooldown that also puts the normal gun back.
#include <cstdint>
#include <string>

#include "common/Tuning.h"
#include "common/WeaponKinds.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/input/KeyCode.h"

namespace rb {
class AudioSource;
class ParticleSystem;
class Slider;
}  // namespace rb
class press_controller;
class ShootImprovedTracer;

namespace Complete {

class TankShooting : public rb::Component {
 public:
  // The weapon kinds (common/WeaponKinds.h), under the gun's own name.
  using bullet_types = WeaponKind;

  // Weapon templates, filled on the tank template.
  struct types {
    // The shell each kind fires, by kind; empty for the launcher's and the
    // beam's kinds, whose shots come from objects under the tank.
    PerKind<rb::Template> shells;
    rb::Ref<rb::GameObject> Laser;  // the beam object under the tank
    rb::Ref<ShootImprovedTracer> Guided;
    // The shells by the record's own names.
    rb::Template& normal() { return shells[WeaponKind::Normal]; }
    rb::Template& Shrapnel() { return shells[WeaponKind::Shrapnel]; }
    rb::Template& Big() { return shells[WeaponKind::Big]; }
    rb::Template& Ice() { return shells[WeaponKind::Ice]; }
    rb::Template& Drunk() { return shells[WeaponKind::Drunk]; }
    const rb::Template& normal() const { return shells[WeaponKind::Normal]; }
  };
  // The five muzzle models under the tank, by the model a kind's row names;
  // one is shown at a time.
  struct muzzles {
    std::array<rb::Ref<rb::GameObject>, kWeaponMuzzles> models;
    rb::Ref<rb::GameObject>& of(WeaponMuzzle m) { return models[static_cast<std::size_t>(m)]; }
    const rb::Ref<rb::GameObject>& of(WeaponMuzzle m) const { return models[static_cast<std::size_t>(m)]; }
    // The models by the record's own names.
    const rb::Ref<rb::GameObject>& normal() const { return of(WeaponMuzzle::normal); }
    const rb::Ref<rb::GameObject>& Shrapnel() const { return of(WeaponMuzzle::Shrapnel); }
    const rb::Ref<rb::GameObject>& Big() const { return of(WeaponMuzzle::Big); }
    const rb::Ref<rb::GameObject>& Laser() const { return of(WeaponMuzzle::Laser); }
    const rb::Ref<rb::GameObject>& Guided() const { return of(WeaponMuzzle::Guided); }
  };

  int m_PlayerNumber = 1;
  rb::Ref<rb::Transform> m_FireTransform;
  rb::Ref<rb::Transform> big_FireTransform;
  rb::Ref<rb::Slider> m_AimSlider;
  rb::Ref<rb::AudioSource> m_ShootingAudio;
  rb::AudioClipPtr m_ChargingClip;
  rb::AudioClipPtr m_FireClip;
  rb::AudioClipPtr m_laserclip;
  rb::AudioClipPtr m_bigclip;
  rb::AudioClipPtr m_misilleclip;
  float m_MinLaunchForce = tuning::kLaunchSpeed;
  float m_MaxLaunchForce = tuning::kMaxLaunchSpeed;
  float m_MaxChargeTime = tuning::kCooldown;
  float m_CurrentLaunchForce = 0;
  float m_ChargeSpeed = 0;
  bool m_Fired = false;
  bool aim = false;
  float max_charce_first = 0;
  types type;
  bullet_types bullet_type = bullet_types::Normal;
  muzzles muzzle;
  rb::Ref<rb::ParticleSystem> muzzle_flash;
  bool AI = false;
  rb::Ref<press_controller> p1_press, p2_press;
  int Magazine = tuning::kMagazine;
  int Magazine_first = tuning::kMagazine;
  rb::KeyCode fire2_keycode = tuning::kFire2Key;
  std::string fire1_key, fire2_key;
  rb::KeyCode fire_key = tuning::kFire1Key;
  bool charging_audio = false;

  void Fire();
  void chance_muzzle(bullet_types type);
  rb::Task fire_false();

  static const char* weapon_name(bullet_types t);
  // The key a stored fire-key name stands for; a missing or unknown name
  // gives `fallback` and one log line.
  static rb::KeyCode fire_key_from_store(const std::string& store_key, rb::KeyCode fallback);
  // Player 1's or 2's fire key as stored, or its default.
  static rb::KeyCode stored_fire_key(int player_number);

  // A speed boost fires from the boost's firing point, faster; its end puts
  // back the firing point and the launch speed kept from before.
  void start_boost(const rb::Ref<rb::Transform>& fire_point);
  void end_boost(const rb::Ref<rb::Transform>& fire_point, float launch_speed);

 protected:
  void on_created() override;
  void on_first_frame() override;
  void on_enabled() override;
  void on_disabled() override;
  void on_frame() override;

 private:
  void show_aim(float value);
  bool own_button_pressed() const;
  void play_shot_sound(const WeaponRow& row);
};

}  // namespace Complete
