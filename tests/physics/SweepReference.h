#pragma once
// A plain reference for sphere casts: the distance from the sphere's centre
// to a convex shape is convex along the ray, so its first contact is found by
// a ternary search for the closest approach and a bisection before it.
#include <algorithm>

#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"

namespace rbtest {

inline float distance_to(const rb::Collider& c, rb::Vec3 p) {
  using namespace rb;
  const Transform& t = c.transform();
  const Vec3 l = glm::inverse(t.rotation()) * (p - t.position());
  switch (c.shape()) {
    case ColliderShape::Box: {
      const Vec3 h = static_cast<const BoxCollider&>(c).size() * 0.5f;
      return glm::length(l - glm::clamp(l, -h, h));
    }
    case ColliderShape::Sphere:
      return std::max(0.0f, glm::length(l) - static_cast<const SphereCollider&>(c).radius());
    case ColliderShape::Capsule: {
      const auto& cap = static_cast<const CapsuleCollider&>(c);
      Vec3 a(0);
      a[cap.direction()] = std::max(cap.height() * 0.5f - cap.radius(), 0.0f);
      const Vec3 closest = glm::clamp(l, -glm::abs(a), glm::abs(a));  // the axis segment lies on one axis
      return std::max(0.0f, glm::length(l - closest) - cap.radius());
    }
  }
  return 0;
}

// First t in [0, len] with distance <= r, or -1; -2 for a graze too close
// to call either way in floats.
inline float first_contact(const rb::Collider& c, rb::Vec3 o, rb::Vec3 d, float r, float len) {
  using namespace rb;
  auto f = [&](float t) { return distance_to(c, o + d * t); };
  float lo = 0, hi = len;
  for (int i = 0; i < 200; ++i) {
    const float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
    (f(m1) < f(m2) ? hi : lo) = f(m1) < f(m2) ? m2 : m1;
  }
  const float closest = 0.5f * (lo + hi);
  if (std::abs(f(closest) - r) < 1e-3f) return -2;
  if (f(closest) > r) return -1;
  lo = 0;
  hi = closest;
  for (int i = 0; i < 60; ++i) {
    const float m = 0.5f * (lo + hi);
    (f(m) <= r ? hi : lo) = m;
  }
  return hi;
}

}  // namespace rbtest
