/*
 * Turns a collider's sizes and world scale into a new Bullet shape owned by the caller, and
 * measures how thin a Bullet shape is. Both switch on the kind of shape, with a fallback for kinds
 * they do not handle.
 */
#include "platform/physics/Shapes.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "platform/physics/Collider.h"
#include "platform/physics/Convert.h"

namespace rb::physics {

namespace {
// Shapes thinner than this make the solver unstable; sizes are clamped
// where they are set, this only guards scale.
constexpr float kMinExtent = 0.001f;
}

std::unique_ptr<btCollisionShape> make_shape(const Collider& c, Vec3 scale) {
  scale = glm::max(glm::abs(scale), Vec3(kMinExtent));
  switch (c.shape()) {
    case ColliderShape::Box: {
      const auto& box = static_cast<const BoxCollider&>(c);
      const Vec3 half = glm::max(box.size() * scale * 0.5f, Vec3(kMinExtent));
      return std::make_unique<btBoxShape>(to_bt(half));
    }
    case ColliderShape::Sphere: {
      const auto& s = static_cast<const SphereCollider&>(c);
      // A sphere cannot be stretched, so the largest axis scale wins.
      const float r = s.radius() * std::max({scale.x, scale.y, scale.z});
      return std::make_unique<btSphereShape>(std::max(r, kMinExtent));
    }
    case ColliderShape::Capsule: {
      const auto& cap = static_cast<const CapsuleCollider&>(c);
      const int axis = cap.direction();
      const float along = scale[axis];
      const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
      const float r = std::max(cap.radius() * across, kMinExtent);
      // Bullet's capsule height leaves out the caps, while the collider's includes them. Radius
      // 0.5 and height 2 along Y at scale (1, 3, 2) give r = 1 and a cylinder of 6 - 2 = 4. A
      // height below the width gives 0, a plain sphere.
      const float cylinder = std::max(cap.height() * along - 2 * r, 0.0f);
      if (axis == CapsuleCollider::X) return std::make_unique<btCapsuleShapeX>(r, cylinder);
      if (axis == CapsuleCollider::Z) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
      return std::make_unique<btCapsuleShape>(r, cylinder);
    }
  }
  return std::make_unique<btSphereShape>(0.5f);
}

float smallest_extent(const btCollisionShape& s) {
  switch (s.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      // Half extents with the margin give the full box, so doubling the smallest yields its real
      // thickness.
      const btVector3 h = static_cast<const btBoxShape&>(s).getHalfExtentsWithMargin();
      return 2 * std::min({h.x(), h.y(), h.z()});
    }
    case SPHERE_SHAPE_PROXYTYPE:
      return 2 * static_cast<const btSphereShape&>(s).getRadius();
    case CAPSULE_SHAPE_PROXYTYPE:
      // The cylinder only adds length, so the width is the thinnest dimension.
      return 2 * static_cast<const btCapsuleShape&>(s).getRadius();
    default: {
      btVector3 lo, hi;
      s.getAabb(btTransform::getIdentity(), lo, hi);
      const btVector3 d = hi - lo;
      return std::min({d.x(), d.y(), d.z()});
    }
  }
}

}  // namespace rb::physics
