#pragma once
// Exact sweeps of a sphere (or a ray, radius 0) against the three collider
// shapes, for the queries: cheaper than Bullet's general convex casts, and
// they say when the sphere starts inside, which a cast must not report.
// Internal to the physics folder.
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <LinearMath/btTransform.h>

#include "platform/core/Math.h"

namespace rb::physics {

struct ShapeHit {
  float t = 0;          // distance along the unit direction
  Vec3 point{0};        // on the shape's surface
  Vec3 normal{0};       // out of the shape, towards the sphere
};

enum class SweepResult { Miss, Hit, StartsInside };

// `dir` is a unit vector; hits beyond `max_t` are misses.
SweepResult sweep_sphere(const btCollisionShape& shape, const btTransform& world, Vec3 origin, Vec3 dir, float radius,
                         float max_t, ShapeHit& hit);

}  // namespace rb::physics
