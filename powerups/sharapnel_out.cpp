/*
 * Fades the shell from pink to red frame by frame, while a timed sequence waits to place the burst
 * emitter. The wait is worked out once from the bullet's lifetime, so a lifetime changed later
 * does not move the burst.
 */
#include "powerups/sharapnel_out.h"

#include "common/MatchState.h"
#include "common/Tuning.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "powerups/sharapnel_position.h"
#include "tank/TankShooting.h"
#include "tank/ball_bullet.h"

void sharapnel_out::on_created() { bullet = get_component<Complete::ball_bullet>(); }

void sharapnel_out::set_colour(rb::Color c) {
  if (mesh_mat) mesh_mat->material()->color = c;
}

void sharapnel_out::on_first_frame() {
  mesh_mat = game_object().get_component_in_children<rb::MeshRenderer>();
  set_colour(rb::Color(1, 0.6f, 0.6f));
  orginal = mesh_mat ? mesh_mat->material()->color : rb::Color(1, 0.6f, 0.6f);
  start_sequence(burst());
  // The first player's tank, whoever fired: the ring is turned its way.
  if (const auto& p1 = Complete::MatchState::p1) rotation = p1->transform().rotation();
  r = orginal.g;
}

void sharapnel_out::on_frame() {
  if (r <= 0) return;
  // Green and blue start at 0.6 and lose 1 per second, so the shell is fully red after about 0.6
  // seconds.
  r -= rb::Time::delta_time();
  set_colour(rb::Color(1, r, r));
}

rb::Task sharapnel_out::burst() {
  const float life = bullet ? bullet->m_MaxLifeTime : tuning::kShellLifetime;
  co_await rb::wait_seconds(life - tuning::kShrapnelBurstEarly);
  if (!pos.valid()) co_return;
  const rb::Vec3 here = transform().position();
  rb::GameObject& emitter = pos.instantiate(here, rotation);
  if (const auto& shells = Complete::MatchState::bullet_parent) {
    emitter.transform().set_parent(shells.get(), false);
    // Parenting with false does not hold the world position, so it is set again before the ring
    // fires.
    emitter.transform().set_position(here);
  }
  if (auto* ring = emitter.get_component<sharapnel_position>()) ring->shot();
}
