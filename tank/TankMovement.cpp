/*
 * Turns each frame's stick reading into a heading and a drive value, then moves the body in the
 * physics step from the stored drive value. on_frame owns the rotation; on_physics_step owns the
 * position and the countdown of the reversed controls. A boost starts in speed_up, which raises
 * the speed, hands the gun another firing point and starts a timed sequence. end_boost puts back
 * the values on_first_frame saved, so those have to be read before a boost begins.
 */
#include "common/Tuning.h"
#include "tank/TankMovement.h"

#include "common/MatchInput.h"
#include "common/PaintModel.h"
#include "common/PlayerColors.h"
#include "controls/Joystick.h"
#include "controls/mobile_controller.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "tank/Skidmarks.h"
#include "tank/TankShooting.h"
#include "tank/WheelSkid.h"

namespace Complete {

namespace {

void show(const rb::Ref<rb::GameObject>& o, bool on) {
  if (o) o->set_active(on);
}


}  // namespace

// Only the sign of v counts; h is spread over half a circle. With v > 0 the heading runs from 180
// at h = -1 to 360 at h = 1, with v < 0 from 180 down to 0. So h = 0.5 gives 315 or 45. If either
// axis is exactly zero, the current heading stays.
float TankMovement::stick_heading(float h, float v, float current) {
  if (v > 0 && h != 0) return 270 + 90 * h;
  if (v < 0 && h != 0) return 90 - 90 * h;
  return current;
}

void TankMovement::on_created() {
  drunk_time = max_drunk_time;
  m_Rigidbody = get_component<rb::Rigidbody>();
  show(speed_particle, false);
}

void TankMovement::on_enabled() {
  // Switching the tank off between rounds stops the release sequence; the
  // boost then ends here instead of lasting for ever.
  if (speed_upper && !release_.running()) end_boost();
  show(speed_particle, false);
  if (m_Rigidbody) m_Rigidbody->set_is_kinematic(false);
  m_MovementInputValue = 0;
  m_TurnInputValue = 0;
  m_particleSystems.clear();
  for (auto* p : game_object().get_components_in_children<rb::ParticleSystem>()) {
    m_particleSystems.emplace_back(p);
    p->play();
  }
  show(drunk_effect, false);
  // Taken from the way the tank faces now; otherwise a first push along one axis alone would turn
  // it to the heading from before it was switched off.
  y_rotate = transform().euler_angles().y;
}

void TankMovement::on_disabled() {
  // A kinematic body is not moved by forces or collisions; on_enabled makes it movable again.
  if (m_Rigidbody) m_Rigidbody->set_is_kinematic(true);
  for (auto& p : m_particleSystems)
    if (p) p->stop();
}

void TankMovement::on_first_frame() {
  if (marks.valid()) {
    rb::GameObject& copy = marks.instantiate();
    auto* renderer = copy.get_component<Skidmarks>();
    if (skid1) skid1->skidmarksController = renderer;
    if (skid2) skid2->skidmarksController = renderer;
  }
  if (auto* shooting = get_component<TankShooting>()) {
    fire_transform = shooting->m_FireTransform;
    launch_time = shooting->m_MinLaunchForce;
  }
  if (m_MovementAudio) m_OriginalPitch = m_MovementAudio->pitch();
  collision_audio = &game_object().add_component<rb::AudioSource>();
  collision_audio->set_play_on_awake(false);
  collision_audio->set_spatial(true);
  orginal_color = stored_player_color(m_PlayerNumber);
  show(drunk_effect, false);
  first_speed = m_Speed;
}

void TankMovement::on_frame() {
  float h = 0, v = 0;
  if (mobile_controller::mc) {
    auto& joy = m_PlayerNumber == 1 ? mobile_controller::mc->p1.joy : mobile_controller::mc->p2.joy;
    if (joy) {
      h = joy->Horizontal;
      v = joy->Vertical;
    }
  }
  h = MatchInput::read_h(m_PlayerNumber, h);
  v = MatchInput::read_v(m_PlayerNumber, v);
  // Flipped before anything is stored, so heading, drive and engine sound all work from the
  // reversed stick.
  if (drunk_mode) {
    h = -h;
    v = -v;
  }
  m_MovementInputValue = v;
  m_TurnInputValue = h;
  y_rotate = stick_heading(h, v, y_rotate);
  if (v != 0 || h != 0) {
    const rb::Quat target = rb::euler(0, y_rotate, 0);
    // Covers a share of the remaining turn: at a rotate speed of 10 and a 0.02 s frame, a fifth of
    // it. The turn therefore slows as it nears the target.
    transform().set_rotation(rb::quat_lerp(transform().rotation(), target, rb::Time::delta_time() * mobile_rotate_speed));
  }
  // Any sideways push drives forward at full, even with v below zero. Only with h at zero does v
  // set the pace, and a negative v then backs the tank up.
  if (h != 0) m_MovementInputValue = 1;
  // Upright: only the heading is kept.
  transform().set_rotation(rb::euler(0, transform().euler_angles().y, 0));
  EngineAudio();
}

// Changes clip only when the opposite engine clip is loaded, so a running sound is not restarted
// every frame.
void TankMovement::EngineAudio() {
  if (!m_MovementAudio) return;
  const bool standing = std::abs(m_MovementInputValue) < 0.1f && std::abs(m_TurnInputValue) < 0.1f;
  const rb::AudioClipPtr& now = m_MovementAudio->clip();
  const rb::AudioClipPtr* next = nullptr;
  if (standing && now == m_EngineDriving) next = &m_EngineIdling;
  else if (!standing && now == m_EngineIdling) next = &m_EngineDriving;
  if (!next) return;
  m_MovementAudio->set_clip(*next);
  m_MovementAudio->set_pitch(rb::Random::range_float(m_OriginalPitch - m_PitchRange, m_OriginalPitch + m_PitchRange));
  m_MovementAudio->play();
}

void TankMovement::on_physics_step() {
  // color_chance records that the tank is already repainted, so paint and effect change once at
  // the start and once at the end. The timer is refilled on expiry to give the next spell its full
  // length.
  if (drunk_mode) {
    if (drunk_time > 0) {
      drunk_time -= rb::Time::delta_time();
      if (!color_chance) {
        color_chance = true;
        drunk_color_chance(false);
        show(drunk_effect, true);
      }
    } else {
      drunk_mode = false;
      if (color_chance) {
        color_chance = false;
        drunk_color_chance(true);
        show(drunk_effect, false);
      }
      drunk_time = max_drunk_time;
    }
  }
  Move();
}

void TankMovement::Move() {
  if (!m_Rigidbody) return;
  const rb::Vec3 step = transform().forward() * (m_MovementInputValue * m_Speed * rb::Time::delta_time());
  m_Rigidbody->move_position(m_Rigidbody->position() + step);
}

void TankMovement::Turn() {
  if (!m_Rigidbody) return;
  const float turn = m_TurnInputValue * m_TurnSpeed * rb::Time::delta_time();
  m_Rigidbody->move_rotation(m_Rigidbody->rotation() * rb::euler(0, turn, 0));
}

void TankMovement::get_render() { rb::log::debug("Time : ", 5); }

void TankMovement::drunk_color_chance(bool org) {
  paint_model(game_object(), org ? orginal_color : drunk_color);
}

void TankMovement::on_contact_began(const rb::Contact& contact) {
  rb::GameObject* other = contact.other;
  if (!other || other->layer() != rb::Layers::kPlayers) return;
  rb::Vec3 d = transform().position() - other->transform().position();
  const float len = glm::length(d);
  // Points from the other tank to this one. Centres at practically the same spot give no direction
  // and would divide by about zero, so this tank is pushed backwards instead.
  d = len > 1e-6f ? d / len : transform().forward() * -1.0f;
  if (m_Rigidbody) m_Rigidbody->add_force(d * tuning::kContactPush);
  if (collision_audio) {
    collision_audio->set_volume(0.7f);
    collision_audio->play_one_shot(collision_clip);
  }
  if (collision_effect.valid()) {
    rb::GameObject& fx = collision_effect.instantiate();
    if (auto* p = fx.get_component_in_children<rb::ParticleSystem>()) p->play();
    fx.transform().set_position(other->transform().position());
    rb::destroy(fx, tuning::kContactEffectSeconds);
  }
}

void TankMovement::speed_up() {
  // A second boost during the first is ignored: it neither stacks nor extends the time.
  if (speed_upper) return;
  speed_upper = true;
  show(speed_particle, true);
  release_ = start_sequence(speed_release());
  // speed_percent is a share, not a percentage: 0.5 turns a speed of 10 into 15.
  m_Speed = m_Speed + m_Speed * speed_percent;
  if (auto* shooting = get_component<TankShooting>()) shooting->start_boost(speed_fire_transform);
}

rb::Task TankMovement::speed_release() {
  co_await rb::wait_seconds(tuning::kBoostSeconds);
  end_boost();
}

// Sets saved values instead of undoing the sums, so a repeated call changes nothing more.
void TankMovement::end_boost() {
  m_Speed = first_speed;
  show(speed_particle, false);
  speed_upper = false;
  if (auto* shooting = get_component<TankShooting>()) shooting->end_boost(fire_transform, launch_time);
}

}  // namespace Complete
