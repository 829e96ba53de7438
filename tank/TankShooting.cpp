/*
 * Runs a tank's firing cycle: on_frame reads the button and keys, Fire launches what bullet_type
 * selects, and fire_false waits out the cooldown and brings the normal gun back. m_Fired locks the
 * gun from the moment Fire starts until fire_false or on_enabled clears it. The weapon row of the
 * current kind decides the launch path, sound, shake and cooldown, so Fire branches on the row and
 * not on each kind. m_CurrentLaunchForce holds the charge, and a charge that reaches
 * m_MaxLaunchForce fires by itself.
 */
#include "tank/TankShooting.h"

#include <set>

#include "common/BonusDisplay.h"
#include "common/CameraShake.h"
#include "common/GameNames.h"
#include "common/MatchInput.h"
#include "common/MatchState.h"
#include "common/TankBrain.h"
#include "controls/mobile_controller.h"
#include "controls/press_controller.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/EventLog.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "tank/ShootImprovedTracer.h"
#include "tank/ball_bullet.h"

namespace Complete {

namespace {


void show(const rb::Ref<rb::GameObject>& o, bool on) {
  if (o) o->set_active(on);
}

rb::Ref<press_controller> press_of(const mobile_controller::control1& c) {
  return c.fire_bt ? c.fire_bt->get_component<press_controller>() : nullptr;
}

}  // namespace

const char* TankShooting::weapon_name(bullet_types t) { return weapon_row(t).name; }

rb::KeyCode TankShooting::fire_key_from_store(const std::string& store_key, rb::KeyCode fallback) {
  const std::string name = rb::Store::get_string(store_key);
  // A name that reads as the key None counts as unreadable too, so the tank is not left without a
  // fire key.
  if (auto k = rb::key_from_name(name); k && *k != rb::KeyCode::None) return *k;
  // Both tanks read both keys: say it once per stored value.
  static std::set<std::string> reported;
  if (!reported.insert(store_key + "=" + name).second) return fallback;
  // A fresh store has no keys yet, which is normal; a stored name we cannot read is worth telling.
  if (name.empty()) rb::log::debug("fire key ", store_key, " is not set; using ", rb::key_name(fallback));
  else rb::log::info("fire key ", store_key, " \"", name, "\" is not a key name; using ", rb::key_name(fallback));
  return fallback;
}

rb::KeyCode TankShooting::stored_fire_key(int player_number) {
  return player_number == 1 ? fire_key_from_store(store_keys::kFire1, tuning::kFire1Key)
                            : fire_key_from_store(store_keys::kFire2, tuning::kFire2Key);
}

void TankShooting::start_boost(const rb::Ref<rb::Transform>& fire_point) {
  m_FireTransform = fire_point;
  // Without aim, Fire launches at m_MinLaunchForce, so the very next shot is already faster.
  // end_boost sets the old value back instead of subtracting, so it needs the speed from before
  // the boost.
  m_MinLaunchForce += tuning::kBoostLaunchExtra;
}

void TankShooting::end_boost(const rb::Ref<rb::Transform>& fire_point, float launch_speed) {
  m_FireTransform = fire_point;
  m_MinLaunchForce = launch_speed;
}

// Keeps the full magazine size, which on_enabled refills to and on_frame compares with.
void TankShooting::on_created() { Magazine_first = Magazine; }

void TankShooting::on_first_frame() {
  fire1_key = rb::Store::get_string(store_keys::kFire1);
  fire2_key = rb::Store::get_string(store_keys::kFire2);
  const rb::KeyCode key1 = stored_fire_key(1);
  const rb::KeyCode key2 = stored_fire_key(2);
  fire_key = m_PlayerNumber == 1 ? key1 : key2;
  fire2_keycode = key2;
  // Force added by one charging step. With forces of 15 and 30 and a charge time of 0.75 it is 20,
  // so a single step from the minimum already passes the maximum.
  m_ChargeSpeed = (m_MaxLaunchForce - m_MinLaunchForce) / m_MaxChargeTime;
  AI = get_component<TankBrain>() != nullptr;
  // Fire and fire_false return to this cooldown after a weapon that sets its own.
  max_charce_first = m_MaxChargeTime;
  show(type.Laser, false);
  bullet_type = bullet_types::Normal;
  chance_muzzle(bullet_types::Normal);
  if (mobile_controller::mc) {
    p1_press = press_of(mobile_controller::mc->p1);
    p2_press = press_of(mobile_controller::mc->p2);
  }
  if (type.Guided) {
    const rb::Ref<TankShooting>& other = m_PlayerNumber == 1 ? MatchState::p2 : MatchState::p1;
    // The guided weapon aims at the other player's tank, or at nothing when there is none.
    type.Guided->SelectedObject = other ? &other->game_object() : nullptr;
  }
  if (muzzle_flash) muzzle_flash->stop();
}

// Switching the tank off can stop fire_false halfway, so the lock, beam, weapon and muzzle it
// would have restored are reset here. Without that, a tank that went out during a cooldown could
// come back unable to fire.
void TankShooting::on_enabled() {
  // A press left over from before the tank was switched off must not fire a shot at once.
  if (p1_press) p1_press->pressed = false;
  if (p2_press) p2_press->pressed = false;
  m_CurrentLaunchForce = m_MinLaunchForce;
  show_aim(m_CurrentLaunchForce);
  m_Fired = false;
  show(type.Laser, false);
  bullet_type = bullet_types::Normal;
  chance_muzzle(bullet_types::Normal);
  if (muzzle_flash) muzzle_flash->stop();
  Magazine = Magazine_first;
}

void TankShooting::on_disabled() { show(type.Laser, false); }

void TankShooting::show_aim(float value) {
  if (aim && m_AimSlider) m_AimSlider->set_value(value);
}

bool TankShooting::own_button_pressed() const {
  const rb::Ref<press_controller>& own = m_PlayerNumber == 1 ? p1_press : p2_press;
  return MatchInput::read(m_PlayerNumber, MatchInput::Field::FireButton, own && own->pressed);
}

void TankShooting::on_frame() {
  show_aim(m_MinLaunchForce);
  // Plays the clip once when the magazine is full; charging_audio holds it back until fire_false
  // clears the flag after a later shot.
  if (Magazine == Magazine_first && !charging_audio) {
    charging_audio = true;
    if (m_ShootingAudio) m_ShootingAudio->play_one_shot(m_ChargingClip);
  }
  if (AI) return;
  // A frozen (paused) match takes no shots: one fired now would wait in the
  // air and go off the moment the match runs again.
  if (rb::Time::time_scale() <= 0) return;
  if (own_button_pressed() && !m_Fired) Fire();
  // Catches a charge built up on an earlier frame, as the second key does at the end of this
  // method. Fire resets the charge, so one build-up gives one shot.
  if (m_CurrentLaunchForce >= m_MaxLaunchForce && !m_Fired) {
    m_CurrentLaunchForce = m_MaxLaunchForce;
    Fire();
  }
  // A fire key that has just pressed an interface button is no shot; the
  // computer's tank hears no key at all.
  const rb::Ref<press_controller>& own = m_PlayerNumber == 1 ? p1_press : p2_press;
  const bool people = !(own && own->computer_only);
  const auto held = [people](rb::KeyCode k) {
    return people && rb::Input::get_key(k) && !rb::FocusNavigator::key_used(k);
  };
  const bool key_held = MatchInput::read(m_PlayerNumber, MatchInput::Field::FireKey, held(fire_key));
  if (key_held) {
    // Starts again from the minimum on every frame the key is held, so the key shot below gets
    // exactly one charging step and charge does not pile up.
    m_CurrentLaunchForce = m_MinLaunchForce;
    if (aim && m_ShootingAudio) {
      m_ShootingAudio->set_clip(m_ChargingClip);
      m_ShootingAudio->play();
    }
  }
  if (key_held && !m_Fired) {
    m_CurrentLaunchForce += m_ChargeSpeed;
    show_aim(m_CurrentLaunchForce);
    Fire();
  }
  // Single player: the one human also answers to player 2's key and Space,
  // firing through the full-charge rule above on a later frame.
  if (MatchState::single_player() &&
      MatchInput::read(m_PlayerNumber, MatchInput::Field::SecondKey, held(fire2_keycode) || held(rb::KeyCode::Space)) &&
      !m_Fired)
    m_CurrentLaunchForce += m_ChargeSpeed;
}

// Launches one shot of the current kind and starts the cooldown. An empty magazine gives no ball,
// sound or event, yet the cooldown still runs and locks the gun.
void TankShooting::Fire() {
  if (m_Fired) return;
  m_Fired = true;
  // Back to the normal cooldown first: a fire_false that was stopped midway may have left a
  // special weapon's time here.
  m_MaxChargeTime = max_charce_first;
  const WeaponRow& row = weapon_row(bullet_type);
  if (row.cooldown > 0) m_MaxChargeTime = row.cooldown;

  rb::GameObject* shot = nullptr;
  bool fired = true;
  auto make = [&](const rb::Ref<rb::Transform>& at) {
    const rb::Template& t = type.shells[bullet_type];
    // A kind with no shell, or a missing firing point, leaves shot null, and the launch step below
    // is skipped.
    if (!t.valid() || !at) return;
    shot = &t.instantiate(at->position(), at->rotation());
    // Gives the ball a pointer back to the gun that fired it.
    if (row.linked)
      if (auto* b = shot->get_component<ball_bullet>()) b->shoting = this;
  };
  switch (row.gun) {
    case WeaponGun::Magazine:
      if (Magazine <= 0) {
        fired = false;
        break;
      }
      play_shot_sound(row);
      make(m_FireTransform);
      Magazine -= 1;
      break;
    case WeaponGun::Shell: make(big_FireTransform); break;
    case WeaponGun::Launcher:
      if (type.Guided) {
        type.Guided->game_object().set_active(true);
        type.Guided->shot();
      }
      break;
    case WeaponGun::Beam:
      show(type.Laser, true);
      break;
  }
  if (row.shake > 0 && CameraShake::instance) CameraShake::instance->Shake(row.shake, row.shake_amount);

  if (shot) {
    // Only a big_launch weapon fired without aim flies along the big gun's direction. If the
    // chosen point is missing, the tank's own forward is used.
    const rb::Ref<rb::Transform>& along = aim || !row.big_launch ? m_FireTransform : big_FireTransform;
    // The charge affects speed only in aim mode; otherwise every shot leaves at the minimum force,
    // however it was triggered.
    const float speed = aim ? m_CurrentLaunchForce : m_MinLaunchForce;
    if (auto* body = shot->get_component<rb::Rigidbody>())
      body->set_velocity((along ? along->forward() : transform().forward()) * speed);
    // Local values kept: the container sits at the origin, so the shot stays put.
    if (MatchState::bullet_parent) shot->transform().set_parent(MatchState::bullet_parent.get(), false);
  }

  // The plain gun sounds as it fires; the others once their shot is out.
  if (row.gun != WeaponGun::Magazine) play_shot_sound(row);
  if (fired) rb::EventLog::emit("shot", {{"player", m_PlayerNumber}, {"weapon", row.name}});
  // Has to come before bullet_type is reset below, or a special shot would look like a normal one.
  if (fired && bullet_type != bullet_types::Normal)
    rb::EventLog::emit("special_shot", {{"player", m_PlayerNumber}, {"type", row.name}});

  m_CurrentLaunchForce = m_MinLaunchForce;
  // A kind that holds stays selected through its cooldown, and fire_false then resets it. The
  // others give way at once, though their muzzle model stays until fire_false changes it.
  if (!row.holds) bullet_type = bullet_types::Normal;
  start_sequence(fire_false());
}

void TankShooting::play_shot_sound(const WeaponRow& row) {
  if (row.sound == WeaponSound::Fire) {
    // The flash does not depend on an audio source here, whereas the big gun's flash further down
    // is reached only when there is one.
    if (row.flash && muzzle_flash) muzzle_flash->play();
    if (m_ShootingAudio) {
      m_ShootingAudio->set_clip(m_FireClip);
      m_ShootingAudio->play();
    }
    return;
  }
  if (!m_ShootingAudio) return;
  switch (row.sound) {
    case WeaponSound::Big:
      m_ShootingAudio->set_clip(m_bigclip);
      if (row.flash && muzzle_flash) muzzle_flash->play();
      m_ShootingAudio->play();
      break;
    case WeaponSound::Missile: m_ShootingAudio->play_one_shot(m_misilleclip); break;
    case WeaponSound::Laser: m_ShootingAudio->play_one_shot(m_laserclip); break;
    case WeaponSound::Fire: break;
  }
}

rb::Task TankShooting::fire_false() {
  // Copied before the wait, so a later change to m_MaxChargeTime cannot alter a cooldown already
  // running.
  const float wait = m_MaxChargeTime;
  co_await rb::wait_seconds(wait);
  charging_audio = false;
  m_Fired = false;
  show(type.Laser, false);
  bullet_type = bullet_types::Normal;
  chance_muzzle(bullet_types::Normal);
  if (type.Guided) type.Guided->game_object().set_active(false);
  m_MaxChargeTime = max_charce_first;
  if (muzzle_flash) muzzle_flash->stop();
  MatchState* gm = MatchState::manager.get();
  BonusDisplay* display = BonusDisplay::instance.get();
  // bullet_type was put back a few steps above, so the display is told Normal, which ends the
  // showing of the special weapon.
  const WeaponKind kind = bullet_type;
  // Player 2's picture and display are left alone in single player.
  if (m_PlayerNumber == 1) {
    if (gm && gm->p1_bonus_image) gm->p1_bonus_image->game_object().set_active(false);
    if (display) display->show_kind(kind, 1);
  } else if (!MatchState::single_player()) {
    if (display) display->show_kind(kind, 2);
    if (gm && gm->p2_bonus_image) gm->p2_bonus_image->game_object().set_active(false);
  }
}

// Compares by object, so exactly the model named by the kind's row is shown. If that model is
// missing, all the others are still hidden.
void TankShooting::chance_muzzle(bullet_types t) {
  rb::GameObject* want = muzzle.of(weapon_row(t).muzzle).get();
  for (const rb::Ref<rb::GameObject>& m : muzzle.models)
    if (m) m->set_active(m.get() == want);
}

}  // namespace Complete
