#include "platform/physics/SphereSweep.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "platform/physics/Convert.h"

namespace rb::physics {

namespace {

constexpr float kNone = std::numeric_limits<float>::infinity();
// Shapes this close at the start count as overlapping (as in the overlap query).
constexpr float kTouch = 1.0e-4f;

// First t >= 0 at which the ray meets the sphere (c, r); kNone if never.
float ray_sphere(Vec3 o, Vec3 d, Vec3 c, float r) {
  const Vec3 m = o - c;
  const float b = glm::dot(m, d);
  const float cc = glm::dot(m, m) - r * r;
  if (cc > 0 && b > 0) return kNone;
  const float disc = b * b - cc;
  if (disc < 0) return kNone;
  return std::max(0.0f, -b - std::sqrt(disc));
}

// The same for the capsule round the segment a-b.
float ray_capsule(Vec3 o, Vec3 d, Vec3 a, Vec3 b, float r) {
  float best = std::min(ray_sphere(o, d, a, r), ray_sphere(o, d, b, r));
  const Vec3 ab = b - a;
  const float len = glm::length(ab);
  if (len < 1e-7f) return best;
  const Vec3 ax = ab / len;
  const Vec3 m = o - a;
  const Vec3 mp = m - ax * glm::dot(m, ax), np = d - ax * glm::dot(d, ax);
  const float A = glm::dot(np, np);
  if (A < 1e-12f) return best;  // along the axis: only the caps can be met
  const float B = glm::dot(mp, np), C = glm::dot(mp, mp) - r * r;
  // Outside the tube and moving away from its axis: both roots lie behind
  // the start, and clamping them to 0 would report a touch that never comes.
  if (C > 0 && B > 0) return best;
  const float disc = B * B - A * C;
  if (disc < 0) return best;
  const float t = std::max(0.0f, (-B - std::sqrt(disc)) / A);
  const float s = glm::dot(m + d * t, ax);
  if (s >= 0 && s <= len) best = std::min(best, t);
  return best;
}

Vec3 corner(Vec3 h, int bits) { return Vec3(bits & 1 ? h.x : -h.x, bits & 2 ? h.y : -h.y, bits & 4 ? h.z : -h.z); }

// A sphere moving through a box centred at the origin with half size h:
// the first hit on the box grown by r (faces, rounded edges and corners).
float ray_rounded_box(Vec3 o, Vec3 d, Vec3 h, float r) {
  float t0 = 0, t1 = kNone;
  for (int i = 0; i < 3; ++i) {
    const float lo = -h[i] - r, hi = h[i] + r;
    if (std::abs(d[i]) < 1e-12f) {
      if (o[i] < lo || o[i] > hi) return kNone;
      continue;
    }
    float ta = (lo - o[i]) / d[i], tb = (hi - o[i]) / d[i];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 > t1) return kNone;
  }
  if (r <= 0) return t0;
  // Where the grown box is entered decides which part of the rounded box
  // is met: a face, an edge or a corner.
  const Vec3 p = o + d * t0;
  int below = 0, above = 0;
  for (int i = 0; i < 3; ++i) {
    if (p[i] < -h[i]) below |= 1 << i;
    if (p[i] > h[i]) above |= 1 << i;
  }
  const int outside = below | above;
  const int count = (outside & 1) + ((outside >> 1) & 1) + ((outside >> 2) & 1);
  if (count <= 1) return t0;
  if (count == 2) {
    // The edge along the one axis not outside, at the corner the point is near.
    const int along = 7 & ~outside;
    const Vec3 a = corner(h, above), b = corner(h, above | along);
    return ray_capsule(o, d, a, b, r);
  }
  // A corner: the three edges that meet there.
  const Vec3 c = corner(h, above);
  float best = kNone;
  for (int axis = 0; axis < 3; ++axis) best = std::min(best, ray_capsule(o, d, c, corner(h, above ^ (1 << axis)), r));
  return best;
}

}  // namespace

SweepResult sweep_sphere(const btCollisionShape& shape, const btTransform& world, Vec3 origin, Vec3 dir, float radius,
                         float max_t, ShapeHit& hit) {
  // Everything in the shape's own frame.
  const btTransform inv = world.inverse();
  const Vec3 o = to_glm(inv * to_bt(origin));
  const Vec3 d = to_glm(inv.getBasis() * to_bt(dir));
  float t = kNone;
  Vec3 surface(0), normal(0);
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const Vec3 h = to_glm(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin());
      if (glm::length(o - glm::clamp(o, -h, h)) <= radius + kTouch) return SweepResult::StartsInside;
      t = ray_rounded_box(o, d, h, radius);
      if (t > max_t) return SweepResult::Miss;
      const Vec3 q = o + d * t;
      surface = glm::clamp(q, -h, h);
      normal = q - surface;
      if (glm::length(normal) < 1e-6f) {
        // A ray (radius 0): the face it entered through.
        const Vec3 rel = q / glm::max(h, Vec3(1e-6f));
        const Vec3 a = glm::abs(rel);
        const int i = a.x >= a.y && a.x >= a.z ? 0 : (a.y >= a.z ? 1 : 2);
        normal = Vec3(0);
        normal[i] = rel[i] < 0 ? -1.0f : 1.0f;
      }
      break;
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      const float R = static_cast<const btSphereShape&>(shape).getRadius();
      if (glm::length(o) <= R + radius + kTouch) return SweepResult::StartsInside;
      t = ray_sphere(o, d, Vec3(0), R + radius);
      if (t > max_t) return SweepResult::Miss;
      normal = o + d * t;
      surface = glm::normalize(normal) * R;
      break;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& cap = static_cast<const btCapsuleShape&>(shape);
      const float R = cap.getRadius();
      Vec3 a(0);
      a[cap.getUpAxis()] = cap.getHalfHeight();
      // Nearest point of the axis segment; a capsule no longer than its
      // width has a point for an axis.
      const auto on_axis = [&](Vec3 p) { return glm::clamp(p, -a, a); };
      if (glm::length(o - on_axis(o)) <= R + radius + kTouch) return SweepResult::StartsInside;
      t = ray_capsule(o, d, -a, a, R + radius);
      if (t > max_t) return SweepResult::Miss;
      const Vec3 q = o + d * t;
      const Vec3 axis_point = on_axis(q);
      normal = q - axis_point;
      surface = axis_point + glm::normalize(normal) * R;
      break;
    }
    default:
      return SweepResult::Miss;
  }
  const float len = glm::length(normal);
  normal = len > 1e-9f ? normal / len : -d;
  hit.t = t;
  hit.point = to_glm(world * to_bt(surface));
  hit.normal = to_glm(world.getBasis() * to_bt(normal));
  return SweepResult::Hit;
}

}  // namespace rb::physics
