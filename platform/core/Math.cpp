/*
 * Converts degrees, axes and directions to quaternions and back, and supplies blending, stepping,
 * wrapping and damping helpers. Angles enter and leave in degrees and become radians only for the
 * trigonometry. Blend factors go through clamp01, so blends stay between their endpoints, and
 * rotate_towards builds on quat_angle and quat_slerp.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace rb {

Quat euler(Vec3 d) {
  const Quat qx = glm::angleAxis(d.x * kDeg2Rad, Vec3(1, 0, 0));
  const Quat qy = glm::angleAxis(d.y * kDeg2Rad, Vec3(0, 1, 0));
  const Quat qz = glm::angleAxis(d.z * kDeg2Rad, Vec3(0, 0, 1));
  // The rightmost factor applies first: z, then x, then y. to_euler unpacks this same order, so
  // the two must change together.
  return glm::normalize(qy * qx * qz);
}

static float wrap360(float a) {
  float r = std::fmod(a, 360.0f);
  if (r < 0) r += 360.0f;
  // Adding 360 to a tiny negative angle can round to 360 itself; snapping to 0 keeps the result
  // below 360.
  if (r >= 360.0f - 1e-4f) r = 0.0f;
  return r;
}

Vec3 to_euler(const Quat& q) {
  // The matrix of Ry * Rx * Rz; m[c][r] is column c, row r.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // For this rotation order the element equals -sin(x), so near 1 or -1 the pitch is vertical and
  // y and z turn about the same line.
  const float m12 = m[2][1];
  float x, y, z;
  if (std::fabs(m12) < 0.99999f) {
    x = std::asin(-std::clamp(m12, -1.0f, 1.0f));
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: put all of the remaining turn in y.
    x = m12 < 0 ? kPi / 2 : -kPi / 2;
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {wrap360(x * kRad2Deg), wrap360(y * kRad2Deg), wrap360(z * kRad2Deg)};
}

Quat angle_axis(float degrees, Vec3 axis) {
  const float len = glm::length(axis);
  if (len < 1e-8f) return quat_identity();
  return glm::angleAxis(degrees * kDeg2Rad, axis / len);
}

Quat look_rotation(Vec3 forward, Vec3 up) {
  const float len = glm::length(forward);
  if (len < 1e-8f) return quat_identity();
  const Vec3 f = forward / len;
  // With up (0,1,0) and forward (0,0,1) this gives (1,0,0), the right-hand column of the matrix
  // below.
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) {
    // Forward is parallel to up: any other up will do.
    r = glm::cross(std::fabs(f.z) < 0.9f ? Vec3(0, 0, 1) : Vec3(1, 0, 0), f);
  }
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m;
  m[0] = r;
  m[1] = u;
  m[2] = f;
  return glm::normalize(glm::quat_cast(m));
}

Quat quat_lerp(const Quat& a, const Quat& b, float t) {
  t = clamp01(t);
  // q and -q are the same rotation; flipping one when the dot product is negative takes the
  // shorter way round.
  Quat bb = glm::dot(a, b) < 0 ? -b : b;
  Quat r(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t);
  return glm::normalize(r);
}

Quat quat_slerp(const Quat& a, const Quat& b, float t) {
  t = clamp01(t);
  Quat bb = glm::dot(a, b) < 0 ? -b : b;
  return glm::normalize(glm::slerp(a, bb, t));
}

float quat_angle(const Quat& a, const Quat& b) {
  // The absolute value treats q and -q as equal, and the cap keeps rounding from pushing acos
  // outside its domain.
  const float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return 2.0f * std::acos(d) * kRad2Deg;
}

Quat rotate_towards(const Quat& from, const Quat& to, float max_degrees) {
  const float angle = quat_angle(from, to);
  if (angle < 1e-4f) return to;
  // With 90 degrees to go and a limit of 30, t is 1/3. A limit beyond the remaining angle lands on
  // the target.
  return quat_slerp(from, to, std::min(1.0f, max_degrees / angle));
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * clamp01(t); }

float move_towards(float current, float target, float max_delta) {
  if (std::fabs(target - current) <= max_delta) return target;
  return current + (target > current ? max_delta : -max_delta);
}

Vec3 move_towards(Vec3 current, Vec3 target, float max_delta) {
  const Vec3 d = target - current;
  const float len = glm::length(d);
  if (len <= max_delta || len < 1e-9f) return target;
  return current + d / len * max_delta;
}

// floor makes negatives wrap upward: -30 with length 360 gives 330. The clamp absorbs rounding at
// the ends.
float repeat(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.0f, length); }

float delta_angle(float current, float target) {
  float d = repeat(target - current, 360.0f);
  // Takes the short way: from 350 to 10 the wrapped difference is 20, from 10 to 350 it is 340 and
  // becomes -20.
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float ping_pong(float t, float length) {
  t = repeat(t, length * 2.0f);
  // With length 3, t = 4 gives 3 - |4 - 3| = 2, already on the way back down.
  return length - std::fabs(t - length);
}

// A critically damped spring. The caller must keep velocity between calls, since each step reads
// and updates it.
float smooth_damp(float current, float target, float& velocity, float smooth_time, float dt,
                  float max_speed) {
  smooth_time = std::max(0.0001f, smooth_time);
  const float omega = 2.0f / smooth_time;
  const float x = omega * dt;
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  const float original_to = target;
  const float max_change = max_speed * smooth_time;
  // Limiting the gap limits the speed; the working target moves to match, while original_to keeps
  // the real one.
  change = std::clamp(change, -max_change, max_change);
  target = current - change;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // True when the step passed the real target: the value stops there and its velocity becomes
  // zero.
  if ((original_to - current > 0.0f) == (output > original_to)) {
    output = original_to;
    velocity = dt > 0 ? (output - original_to) / dt : 0.0f;
  }
  return output;
}

Vec3 smooth_damp(Vec3 current, Vec3 target, Vec3& velocity, float smooth_time, float dt, float max_speed) {
  smooth_time = std::max(0.0001f, smooth_time);
  const float omega = 2.0f / smooth_time;
  const float x = omega * dt;
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vec3 change = current - target;
  const Vec3 original_to = target;
  const float max_change = max_speed * smooth_time;
  const float len = glm::length(change);
  // Scaled by length, not per axis, so the direction of travel is kept.
  if (len > max_change) change = change / len * max_change;
  target = current - change;
  const Vec3 temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  Vec3 output = target + (change + temp) * exp;
  // A positive dot product means the output lies beyond the target as seen from the start.
  if (glm::dot(original_to - current, output - original_to) > 0.0f) {
    output = original_to;
    velocity = dt > 0 ? (output - original_to) / dt : Vec3(0);
  }
  return output;
}

bool is_finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool is_finite(const Quat& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace rb
