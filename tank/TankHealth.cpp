/*
 * Keeps a tank's health, the bar, smoke and fire that show it, and its death. Hits come in through
 * TakeDamage, which lowers the health at most once per guard time, refreshes the display and calls
 * OnDeath when nothing is left. OnDeath sets off an explosion made beforehand, switches the tank
 * off and prepares the next explosion. When the tank is switched on again, on_enabled refills its
 * health and clears its flags.
 */
#include "tank/TankHealth.h"

#include "common/CameraShake.h"
#include "common/MatchState.h"
#include "common/GameNames.h"
#include "common/PlayerColors.h"
#include "common/Tuning.h"
#include "common/WaveState.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/EventLog.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "arena/scence_type.h"
#include "common/explention.h"
#include "tank/BodyFlash.h"
#include "tank/TankMovement.h"
#include "tank/TankShooting.h"

namespace Complete {

namespace {

void show(const rb::Ref<rb::GameObject>& o, bool on) {
  if (o) o->set_active(on);
}

}  // namespace

int TankHealth::player_number() const {
  auto* shooting = get_component<TankShooting>();
  // A tank without a gun counts as player 1.
  return shooting ? shooting->m_PlayerNumber : 1;
}

bool TankHealth::movement_enabled() const {
  auto* movement = get_component<TankMovement>();
  return movement && movement->enabled();
}

void TankHealth::on_first_frame() {
  const int player = player_number();
  // Comes before the current health and the bar's maximum are filled from it further down.
  if (MatchState::single_player() && player == 1) m_StartingHealth = tuning::kSinglePlayerHealth;
  if (red_flash) {
    red_flash->stop();
    red_flash->game_object().set_active(false);
  }
  defence_source = &game_object().add_component<rb::AudioSource>();
  defence_source->set_play_on_awake(false);
  defence_source->set_spatial(true);
  particle_color = stored_player_color(player);
  if (player != 1 && m_Slider) {
    // In single player, a computer tank at scale 1.0 has its bar hidden, while one at scale 1.5
    // shows it. Outside single player the bar is shown.
    const bool ordinary_computer_tank = MatchState::single_player() && transform().local_scale().x < 1.1f;
    m_Slider->game_object().set_active(!ordinary_computer_tank);
  }
  if (red_flash) red_flash->start_color = particle_color;
  // Needs particle_color, read above, to tint the blast.
  prepare_explosion(true);
  m_CurrentHealth = m_StartingHealth;
  if (m_Slider) m_Slider->max_value = m_StartingHealth;
  show(smoke, false);
  show(fire, false);
  show(arrow_canvas, true);
}

// A fresh death explosion for the next death, kept switched off until then.
void TankHealth::prepare_explosion(bool tint) {
  // A bomb tank's blast goes before a big tank's, and that before a random one; a flag whose
  // template is not valid falls through to the next choice. With three prefabs the draw gives 0, 1
  // or 2.
  const rb::Template* chosen = nullptr;
  if (bomb_tank && bomb_tank_particle.valid()) chosen = &bomb_tank_particle;
  else if (big_tank && big_tank_particle.valid()) chosen = &big_tank_particle;
  else if (!m_ExplosionPrefab.empty())
    chosen = &m_ExplosionPrefab[rb::Random::range_int(0, static_cast<int>(m_ExplosionPrefab.size()))];
  if (!chosen) return;
  rb::GameObject& boom = chosen->instantiate();
  if (tint)
    if (auto* e = boom.get_component<explention>())
      for (auto& p : e->poof)
        if (p) p->start_color = particle_color;
  m_ExplosionAudio = boom.get_component<rb::AudioSource>();
  m_ExplosionParticles = boom.get_component_in_children<rb::ParticleSystem>();
  boom.set_active(false);
  destroying_particle = &boom;
}

void TankHealth::on_enabled() {
  m_Dead = false;
  // Cleared here as well as by the timed sequence, so a tank killed within its guard time can be
  // hurt as soon as it returns.
  wait_damge = false;
  m_CurrentHealth = m_StartingHealth;
  show(health_plus, false);
  // The maximum first: the bar clamps its value to it.
  if (m_Slider) m_Slider->max_value = m_StartingHealth;
  SetHealthUI();
  if (red_flash) {
    red_flash->stop();
    red_flash->game_object().set_active(false);
  }
  show(arrow_canvas, true);
  damge = false;
}

void TankHealth::TakeDamage(float amount) {
  // Two hits of 25 within the guard time cost 25 in all. The second still shakes the camera and
  // refreshes the bar.
  if (!wait_damge) {
    wait_damge = true;
    start_sequence(wait_damage());
    m_CurrentHealth -= amount;
    if (red_flash) {
      red_flash->game_object().set_active(true);
      red_flash->play();
    }
    rb::EventLog::emit("hit", {{"player", player_number()}, {"amount", amount}, {"health", m_CurrentHealth}});
    // A hit the tank survives shows on its body too; a kill has its explosion.
    if (m_CurrentHealth > 0)
      if (auto* body = get_component<BodyFlash>()) {
        body->flash();
        rb::EventLog::emit("hit_flash", {{"player", player_number()}});
      }
  }
  if (CameraShake::instance) CameraShake::instance->Shake(tuning::kHitShakeSeconds, tuning::kHitShakeAmount);
  SetHealthUI();
  // A flag of its own, apart from wait_damge: it limits the hit sound and the use_damage sequence
  // to one per guard time.
  if (!damge) {
    damge = true;
    if (defence_source) {
      // Ice goes first: a tank both frozen and drunk makes the ice sound, and one that is only
      // drunk makes none.
      if (ice) defence_source->play_one_shot(ice_defence);
      else if (!drunk) defence_source->play_one_shot(defence);
    }
    start_sequence(use_damage());
  }
  // Health stays at or below zero until the tank is enabled again, so m_Dead keeps a further hit
  // from counting a second kill and setting off another explosion.
  if (m_CurrentHealth <= 0 && !m_Dead) OnDeath();
}

rb::Task TankHealth::wait_damage() {
  co_await rb::wait_seconds(tuning::kHitGuardSeconds);
  wait_damge = false;
}

rb::Task TankHealth::use_damage() {
  co_await rb::wait_seconds(tuning::kHitGuardSeconds);
  damge = false;
  if (WaveState::rc && rb::SceneManager::active_scene_name() == scene_names::kOnePlayer) WaveState::rc->flash_reset();
}

void TankHealth::SetHealthUI() {
  if (m_Slider) m_Slider->set_value(m_CurrentHealth);
  if (m_FillImage) {
    // 25 left of 100 gives 0.25, a quarter of the way from the zero colour to the full one. A
    // starting health of 0 gives 0 instead of a division by zero.
    const float t = m_StartingHealth != 0 ? m_CurrentHealth / m_StartingHealth : 0.0f;
    m_FillImage->color = rb::color_lerp(m_ZeroHealthColor, m_FullHealthColor, t);
  }
  if (smoke) {
    // Above the limit the smoke goes off in any case, but at or below it the smoke comes on only
    // while driving is enabled. So a hit on a frozen tank does not bring back the smoke that the
    // ice has hidden. Fire follows the same rule.
    if (m_CurrentHealth > tuning::kSmokeHealth) smoke->set_active(false);
    else if (movement_enabled()) smoke->set_active(true);
  }
  if (fire) {
    if (m_CurrentHealth > tuning::kFireHealth) fire->set_active(false);
    else if (movement_enabled()) fire->set_active(true);
  }
}

void TankHealth::health_delete() {
  // Leaves the health itself alone: it plays the clip and hides the health_plus sign after
  // kHealSignSeconds.
  if (defence_source) defence_source->play_one_shot(hearth_clip);
  start_sequence(health_effects());
}

rb::Task TankHealth::health_effects() {
  co_await rb::wait_seconds(tuning::kHealSignSeconds);
  show(health_plus, false);
}

void TankHealth::OnDeath() {
  m_Dead = true;
  rb::EventLog::emit("tank_destroyed", {{"player", player_number()}});
  // Single player counts every death, the player's own too, until the game
  // is over: its count has been weighed against the best by then.
  const bool over = MatchState::manager && MatchState::manager->end_game;
  if (MatchState::single_player() && WaveState::rc && !over) {
    WaveState::rc->kills += 1;
    rb::EventLog::emit("kill", {{"kills", WaveState::rc->kills}, {"player", player_number()}});
  }
  if (rb::GameObject* boom = destroying_particle.get()) {
    boom->transform().set_position(transform().position() + rb::Vec3(0, 1, 0));
    // Switched on before the particles and sound are played, because prepare_explosion left the
    // object inactive.
    boom->set_active(true);
    if (m_ExplosionParticles) m_ExplosionParticles->play();
    auto* e = boom->get_component<explention>();
    if (m_ExplosionAudio) {
      // The bomb tank's sound goes before the size check. Otherwise a tank at scale 1.5 plays the
      // big clip, and one at scale 1.0 the source's own.
      if (bomb_tank && e) m_ExplosionAudio->play_one_shot(e->small);
      else if (transform().local_scale().x > 1 && e) m_ExplosionAudio->play_one_shot(e->big);
      else m_ExplosionAudio->play();
    }
  }
  leave_wreck_mark();
  game_object().set_active(false);
  // Must come before prepare_explosion, which points destroying_particle at the next blast; the
  // other way round, the new blast would be destroyed and the old one left behind.
  rb::destroy(destroying_particle.get(), tuning::kTankExplosionSeconds);
  prepare_explosion(!bomb_tank);
}

// The mark lies in the arena, so it stays for the rest of the round and goes
// with the arena when the next one loads.
void TankHealth::leave_wreck_mark() {
  if (!wreck_mark.valid()) return;
  rb::Transform* arena = scence_type::theme ? scence_type::theme->transform().parent() : nullptr;
  rb::GameObject& mark = wreck_mark.instantiate(arena);
  const rb::Vec3 at = transform().position();
  mark.transform().set_position(at);
  // Keeps only the heading: a tank tilted by 20 degrees and facing 90 leaves a mark turned by 90
  // with no tilt.
  mark.transform().set_rotation(rb::euler(0, transform().euler_angles().y, 0));
  mark.transform().set_local_scale(rb::Vec3(transform().local_scale().x));
  rb::EventLog::emit("wreck_mark", {{"player", player_number()}, {"position", {at.x, at.y, at.z}}});
}

}  // namespace Complete
