#pragma once
// Colliders: box, sphere and capsule. A collider without a body of its own
// belongs to the nearest ancestor's body, moves with it and never touches
// that body's other colliders. The component's enabled flag is the
// collider's: a disabled collider is out of the world.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rb {

class Rigidbody;
namespace physics { struct ColliderSlot; class World; }

// World-space axis-aligned box.
struct WorldBox {
  Vec3 min{0};
  Vec3 max{0};
  Vec3 centre() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
  bool contains(Vec3 p) const {
    return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
  }
};

enum class ColliderShape { Box, Sphere, Capsule };

class Collider : public Component {
 public:
  ~Collider() override;

  ColliderShape shape() const { return shape_; }

  bool is_trigger() const { return trigger_; }
  void set_is_trigger(bool on);
  // 0 = no bounce, 1 = keeps its speed; two colliders combine by their average.
  float bounciness() const { return bounciness_; }
  void set_bounciness(float b);           // clamped to [0, 1]
  float friction() const { return friction_; }
  void set_friction(float f);             // clamped to >= 0; combined by average

  // In the collider's own object's local space.
  Vec3 centre() const { return centre_; }
  void set_centre(Vec3 c);

  // The body this collider moves with: its own object's, else the nearest
  // ancestor's; null for a static collider.
  Rigidbody* attached_rigidbody() const;
  // World-space box around the shape; empty (zero) while out of the world.
  WorldBox bounds() const;
  bool in_world() const { return slot_ != nullptr; }

 protected:
  explicit Collider(ColliderShape s) : shape_(s) {}
  void on_enabled() override;
  void on_disabled() override;
  void shape_changed();
  // Sizes set before the collider had an object are checked on entry.
  virtual void sanitise();
  void init_centre(Vec3 c) { centre_ = c; }

 private:
  friend class physics::World;
  ColliderShape shape_;
  bool trigger_ = false;
  float bounciness_ = 0;
  float friction_ = 0.6f;
  Vec3 centre_{0};
  physics::ColliderSlot* slot_ = nullptr;
};

class BoxCollider : public Collider {
 public:
  BoxCollider() : Collider(ColliderShape::Box) {}
  explicit BoxCollider(Vec3 size, Vec3 centre = Vec3(0));
  Vec3 size() const { return size_; }
  void set_size(Vec3 s);                  // each axis <= 0: logged, clamped to a small size

 protected:
  void sanitise() override;

 private:
  Vec3 size_{1};
};

class SphereCollider : public Collider {
 public:
  SphereCollider() : Collider(ColliderShape::Sphere) {}
  explicit SphereCollider(float radius, Vec3 centre = Vec3(0));
  float radius() const { return radius_; }
  void set_radius(float r);               // <= 0: logged, clamped

 protected:
  void sanitise() override;

 private:
  float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
 public:
  // Axis of the capsule in local space.
  enum Direction { X = 0, Y = 1, Z = 2 };
  CapsuleCollider() : Collider(ColliderShape::Capsule) {}
  CapsuleCollider(float radius, float height, Direction dir = Y, Vec3 centre = Vec3(0));
  float radius() const { return radius_; }
  void set_radius(float r);
  // End to end, caps included; never less than twice the radius.
  float height() const { return height_; }
  void set_height(float h);
  Direction direction() const { return direction_; }
  void set_direction(Direction d);

 protected:
  void sanitise() override;

 private:
  float radius_ = 0.5f;
  float height_ = 2;
  Direction direction_ = Y;
};

}  // namespace rb
