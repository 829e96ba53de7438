#include "tank/ball_bullet.h"

#include <algorithm>

#include "arena/scence_type.h"
#include "common/Tuning.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/EventLog.h"
#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "platform/physics/Contact.h"
#include "platform/render/ParticleSystem.h"
#include "tank/TankHealth.h"
#include "tank/TankShooting.h"

namespace Complete {

float ball_bullet::CalculateDamage(rb::Vec3 targetPosition) const {
  const float d = glm::length(targetPosition - transform().position());
  return std::max(m_MaxDamage, m_MaxDamage * (m_ExplosionRadius - d) / m_ExplosionRadius);
}

void ball_bullet::on_first_frame() {
  // Before any arena theme has chosen one, the template's own clip stays.
  if (scence_type::selected_clip) clip = scence_type::selected_clip;
  born_ = rb::Time::time();
  started_ = true;
  start_sequence(end_sound());
  start_sequence(end_effect());
  rb::destroy(game_object(), m_MaxLifeTime);
}

bool ball_bullet::return_round() {
  TankShooting* s = shoting.get();
  if (!s || s->Magazine >= s->Magazine_first) return false;
  s->Magazine += 1;
  return true;
}

rb::Task ball_bullet::end_sound() {
  co_await rb::wait_seconds(m_MaxLifeTime - tuning::kShellEndSoundEarly);
  if (m_ExplosionAudio) m_ExplosionAudio->play_one_shot(clip);
  return_round();
}

void ball_bullet::spawn_effect(rb::Transform* parent) {
  if (!shell_effect.valid()) return;
  rb::GameObject& fx = shell_effect.instantiate(transform().position(), rb::quat_identity());
  if (auto* p = fx.get_component_in_children<rb::ParticleSystem>()) p->play();
  if (parent) {
    fx.transform().set_parent(parent, false);
    fx.transform().set_position(transform().position());
  }
}

rb::Task ball_bullet::end_effect() {
  co_await rb::wait_seconds(m_MaxLifeTime - tuning::kShellEndEffectEarly);
  // Rides on the bullet and goes with it.
  spawn_effect(&transform());
}

void ball_bullet::on_frame() {
  if (transform().position().y < 0 && return_round()) {
    report_end("limit");
    rb::destroy(game_object());
  }
}

void ball_bullet::on_destroyed() {
  // Only the delayed destroy of its first frame ends a shell this late; a
  // younger one going without a report was cleared with the round.
  constexpr double kSlack = 1e-3;
  if (started_ && rb::Time::time() - born_ >= m_MaxLifeTime - kSlack) report_end("lifetime");
}

void ball_bullet::report_end(const char* reason) {
  if (reported_) return;
  reported_ = true;
  rb::EventFields fields = {{"reason", reason}};
  if (TankShooting* s = shoting.get()) fields.push_back({"player", s->m_PlayerNumber});
  rb::EventLog::emit("shell_end", fields);
}

void ball_bullet::bounce() {
  // A shell meeting the seam of two wall blocks touches both in one step:
  // one bounce, one sound.
  constexpr double kSameBounce = 0.05;
  const double now = rb::Time::time();
  if (last_bounce_ >= 0 && now - last_bounce_ < kSameBounce) return;
  last_bounce_ = now;
  if (m_ExplosionAudio && bounce_clip) m_ExplosionAudio->play_one_shot(bounce_clip, 0.6f);
  rb::EventFields fields;
  if (TankShooting* s = shoting.get()) fields.push_back({"player", s->m_PlayerNumber});
  rb::EventLog::emit("shell_bounce", fields);
}

void ball_bullet::on_contact_began(const rb::Contact& contact) {
  rb::GameObject* other = contact.other;
  if (!other || spent_) return;
  if (other->layer() == rb::Layers::kBallLimit) {
    if (return_round()) {
      report_end("limit");
      spent_ = true;
      rb::destroy(game_object());
    }
    return;
  }
  if (other->layer() == rb::Layers::kWall) {
    bounce();
    return;
  }
  if (other->layer() != rb::Layers::kPlayers) return;
  if (auto* health = other->get_component<TankHealth>()) {
    if (carries_ice) health->ice = true;
    health->drunk = carries_drunk;
    health->TakeDamage(m_MaxDamage);
  }
  spawn_effect(nullptr);  // stays where the bullet hit
  return_round();
  report_end("tank");
  // One tank per bullet, even when it touches two in the same step.
  spent_ = true;
  rb::destroy(game_object());
}

}  // namespace Complete
