#include "tank/WheelSkid.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "tank/Skidmarks.h"

float WheelSkid::slip(rb::Vec3 local_velocity, float wheel_speed) {
  const float sideways = std::abs(local_velocity.x);
  const float forward = local_velocity.z;
  float spin = std::abs(forward - wheel_speed) * WHEEL_SLIP_MULTIPLIER;
  // Spin counts less the faster the track runs forward, more when backing.
  spin = std::max(0.0f, spin * (10 - forward));
  return sideways + spin;
}

void WheelSkid::on_created() {
  wheelCollider = get_component<rb::WheelCollider>();
  lastFixedUpdateTime = static_cast<float>(rb::Time::time());
}

// Switched back on (a respawn): whatever the track did before ends there.
void WheelSkid::on_enabled() {
  lastSkid = -1;
  has_last_position_ = false;
}

void WheelSkid::on_physics_step() { lastFixedUpdateTime = static_cast<float>(rb::Time::time()); }

bool WheelSkid::jumped(rb::Vec3 here) const {
  if (!has_last_position_) return false;
  rb::Vec3 v(0);
  if (rb) v = rb->velocity() + glm::cross(rb->angular_velocity(), here - rb->position());
  // A frame's physics steps cover at most its time and one step more; twice
  // that, and a mark's spacing, leaves room for speed changed within it.
  const float reach = glm::length(v) * (rb::Time::delta_time() + rb::Time::fixed_delta_time());
  return glm::distance(here, last_position_) > 2 * reach + Skidmarks::MIN_DISTANCE;
}

void WheelSkid::on_late_frame() {
  // A tank put somewhere else starts a new strip there instead of drawing
  // one across the arena.
  const rb::Vec3 here = transform().position();
  if (jumped(here)) lastSkid = -1;
  last_position_ = here;
  has_last_position_ = true;

  rb::WheelHit hit;
  if (!wheelCollider || !wheelCollider->get_ground_hit(hit)) {
    lastSkid = -1;
    return;
  }
  wheelHitInfo.point = hit.point;
  wheelHitInfo.normal = hit.normal;
  const rb::Vec3 v = rb ? rb->velocity() : rb::Vec3(0);
  const float wheel_speed = wheelCollider->radius() * (wheelCollider->rpm() * 2 * rb::kPi / 60);
  const float s = slip(transform().inverse_transform_direction(v), wheel_speed);
  if (s < SKID_FX_SPEED || !skidmarksController) {
    lastSkid = -1;
    return;
  }
  const float intensity = rb::clamp01(s / MAX_SKID_INTENSITY);
  // Where the track is now, not where the last physics step left it.
  const rb::Vec3 point = hit.point + v * static_cast<float>(rb::Time::time() - lastFixedUpdateTime);
  lastSkid = skidmarksController->AddSkidMark(point, hit.normal, intensity, lastSkid);
}
