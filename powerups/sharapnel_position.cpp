/*
 * Fires one ball from each launch point when shot is called; the sound plays even without a valid
 * ball template, and empty points are skipped.
 */
#include "powerups/sharapnel_position.h"

#include "common/MatchState.h"
#include "common/Tuning.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "tank/ball_bullet.h"

void sharapnel_position::on_created() { source = get_component<rb::AudioSource>(); }

void sharapnel_position::shot() {
  if (source) source->play();
  if (!normal_ball.valid()) return;
  for (const auto& point : pos) {
    if (!point) continue;
    rb::GameObject& ball = normal_ball.instantiate(point->position(), point->rotation());
    // Before its first frame, so it lives that long.
    if (auto* b = ball.get_component<Complete::ball_bullet>()) b->m_MaxLifeTime = tuning::kFragmentLifetime;
    // The direction is the point's own, so the spread of the ring depends on how the points are
    // turned.
    if (auto* body = ball.get_component<rb::Rigidbody>()) body->set_velocity(point->forward() * tuning::kFragmentSpeed);
    if (const auto& shells = Complete::MatchState::bullet_parent) ball.transform().set_parent(shells.get(), false);
  }
}
