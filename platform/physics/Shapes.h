#pragma once
// Bullet shapes for the engine's colliders. Internal to the physics folder.
#include <memory>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "platform/core/Math.h"

namespace rb {
class Collider;
}

namespace rb::physics {

// The collider's shape at the given world scale (absolute values).
std::unique_ptr<btCollisionShape> make_shape(const Collider& c, Vec3 scale);
// The thinnest dimension of a convex shape: what a fast body must not skip.
float smallest_extent(const btCollisionShape& s);

}  // namespace rb::physics
