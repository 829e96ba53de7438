/*
 * Each physics step reads the match state from the GameManager and works through a few latches.
 * rearm() clears them, a round end uses them up, and the next step outside a round end restores
 * the rotation. FindAveragePosition() leaves its tank count in target, which later steps test
 * before rearming.
 */
#include "match/CameraControl.h"

#include "common/CameraShake.h"
#include "common/Tuning.h"
#include "match/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/browser/Vibration.h"

namespace Complete {

void CameraControl::on_created() { first_rot = transform().euler_angles(); }

void CameraControl::rearm() {
  first = false;
  shake_fist = false;
  wait_time = tuning::kRoundEndShakeWindow;
}

void CameraControl::on_physics_step() {
  GameManager* gm = GameManager::manager.get();
  if (!gm) return;
  const bool duel = !gm->AI;
  // While target stays at two or more, a duel rearms on every step, so the shake window only
  // starts to shrink once fewer tanks are counted.
  if (target >= 2 && duel) rearm();
  if (duel && gm->ending) Move();
  if (!duel && target >= 2 && gm->round_end && !Ai_first) {
    rearm();
    Ai_first = true;
  }
  if (gm->round_end) {
    if (wait_time > 0) {
      wait_time -= rb::Time::delta_time();
      if (!shake_fist) {
        shake_fist = true;
        rb::vibrate();
        if (shake) shake->Shake(tuning::kRoundEndShakeSeconds, tuning::kRoundEndShakeAmount);
      }
    }
  } else if (!first) {
    first = true;
    transform().set_euler_angles(first_rot);
  }
}

void CameraControl::Move() {
  FindAveragePosition();
  transform().set_position(rb::smooth_damp(transform().position(), m_DesiredPosition, m_MoveVelocity, m_DampTime,
                                           rb::Time::delta_time()));
}

void CameraControl::FindAveragePosition() {
  rb::Vec3 sum(0);
  int count = 0;
  for (auto& t : m_Targets) {
    if (!t || !t->game_object().active_in_hierarchy()) continue;
    sum += t->position();
    ++count;
  }
  target = count;
  // Tanks at x 4 and 10 give 7; with none active the sum stays 0 and the rig heads for x 0, z 0.
  if (count >= 1) sum /= static_cast<float>(count);
  m_DesiredPosition = rb::Vec3(sum.x, transform().position().y, sum.z);
  center_pos = m_DesiredPosition;
}

}  // namespace Complete
