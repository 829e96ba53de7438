/*
 * Holds what an agent has been asked to do and answers questions about its path. A new destination
 * is only recorded here, with target_sent_ cleared to mark it as not handed on yet. Speed,
 * acceleration and radius go to the crowd at once when handle_ is valid, and otherwise just wait
 * in their fields.
 */
#include "platform/nav/NavMeshAgent.h"

#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/nav/AgentSystem.h"

namespace rb {

namespace {

// A destination that moves less than this keeps the current path valid
// (a chased tank moves a little every frame); a bigger jump is a new path.
constexpr float kSameTarget = 1.0f;
// Within this of the stopping distance counts as there.
constexpr float kArrived = 0.01f;

// Zero is accepted; NaN, infinity and negatives keep the fallback, which the setters pass as the
// current value.
float positive(float v, float fallback) { return std::isfinite(v) && v >= 0 ? v : fallback; }

}  // namespace

NavMeshAgent::NavMeshAgent() = default;

NavMeshAgent::~NavMeshAgent() {
  // The system may be gone by the time a component dies, hence the null check.
  if (auto* s = nav::AgentSystem::existing()) s->remove(*this);
}

void NavMeshAgent::on_enabled() {
  auto& s = nav::AgentSystem::get();
  s.add(*this);
  last_written_ = transform().position();
}

void NavMeshAgent::on_disabled() {
  if (auto* s = nav::AgentSystem::existing()) s->remove(*this);
  // A disabled agent keeps no path; its settings stay.
  has_destination_ = false;
  target_sent_ = false;
  path_valid_ = false;
  pending_ = false;
  remaining_ = 0;
  velocity_ = Vec3(0);
}

void NavMeshAgent::set_destination(Vec3 target) {
  if (!is_finite(target)) {
    log::warn("navigation: non-finite destination for '", game_object().name(), "' ignored");
    return;
  }
  if (has_destination_ && target_sent_ && glm::length(target - destination_) < 1e-4f) return;
  // A target that shifts by 0.3 keeps the old path's distance in use meanwhile; a jump of 1 or
  // more makes remaining_distance() infinite until a path is valid again.
  if (!has_destination_ || glm::length(target - destination_) >= kSameTarget) path_valid_ = false;
  destination_ = target;
  has_destination_ = true;
  target_sent_ = false;
}

void NavMeshAgent::reset_path() {
  has_destination_ = false;
  target_sent_ = false;
  path_valid_ = false;
  pending_ = false;
  remaining_ = 0;
  if (handle_ >= 0) nav::AgentSystem::get().backend().clear_target(handle_);
}

bool NavMeshAgent::moving() const {
  if (!has_destination_ || stopped_) return false;
  // With a stopping distance of 2 this turns false at 2.01 or less. A missing or pending path
  // still counts as moving.
  return !(path_valid_ && !pending_ && remaining_ <= stopping_distance_ + kArrived);
}

float NavMeshAgent::remaining_distance() const {
  if (path_valid_) return remaining_;
  return has_destination_ ? std::numeric_limits<float>::infinity() : 0.0f;
}

bool NavMeshAgent::path_pending() const { return has_destination_ && (!target_sent_ || pending_); }

bool NavMeshAgent::has_path() const { return path_valid_; }

void NavMeshAgent::set_speed(float s) {
  speed_ = positive(s, speed_);
  if (handle_ >= 0) nav::AgentSystem::get().send_params(*this);
}

void NavMeshAgent::set_angular_speed(float s) { angular_speed_ = positive(s, angular_speed_); }

void NavMeshAgent::set_acceleration(float a) {
  acceleration_ = positive(a, acceleration_);
  if (handle_ >= 0) nav::AgentSystem::get().send_params(*this);
}

void NavMeshAgent::set_radius(float r) {
  radius_ = std::isfinite(r) && r > 0 ? r : radius_;
  if (handle_ >= 0) nav::AgentSystem::get().send_params(*this);
}

bool NavMeshAgent::warp(Vec3 p) {
  if (!is_finite(p)) return false;
  auto& s = nav::AgentSystem::get();
  Vec3 on;
  if (!s.backend().nearest_point(p, Vec3(2, 4, 2), on)) return false;
  // Only x and z snap to the mesh; the height stays the caller's.
  transform().set_position(Vec3(on.x, p.y, on.z));
  if (handle_ >= 0) {
    s.backend().remove_agent(handle_);
    handle_ = -1;
  }
  if (is_active_and_enabled()) s.attach(*this);
  return true;
}

}  // namespace rb
