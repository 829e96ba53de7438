#pragma once
// Scene queries and world settings. Every query first brings colliders up to
// date with transforms written since the last step.
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"

namespace rb {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

enum class QueryTriggers { Collide, Ignore };

struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;    // the collider's body, or null
  Vec3 point{0};
  Vec3 normal{0};
  float distance = 0;
  // The body's object when there is one, else the collider's own.
  GameObject* body_object() const;
  Transform* transform() const;       // of the collider's own object
};

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // First hit along the ray; false when nothing is hit within max_distance.
  static bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float max_distance = kInfinity,
                      uint32_t layer_mask = Layers::kAll, QueryTriggers triggers = QueryTriggers::Collide);
  static bool raycast(Vec3 origin, Vec3 direction, float max_distance = kInfinity,
                      uint32_t layer_mask = Layers::kAll, QueryTriggers triggers = QueryTriggers::Collide);
  // A sphere swept from origin along direction. Colliders the sphere already
  // overlaps at the origin are not reported.
  static bool sphere_cast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                          float max_distance = kInfinity, uint32_t layer_mask = Layers::kAll,
                          QueryTriggers triggers = QueryTriggers::Collide);
  // Every collider touching the sphere, each once.
  static std::vector<Collider*> overlap_sphere(Vec3 centre, float radius, uint32_t layer_mask = Layers::kAll,
                                               QueryTriggers triggers = QueryTriggers::Collide);

  // The layer collision matrix: pairs of layers that never touch.
  static void ignore_layer_collision(int layer_a, int layer_b, bool ignore = true);
  static bool get_ignore_layer_collision(int layer_a, int layer_b);

  static Vec3 gravity();
  static void set_gravity(Vec3 g);

  // Moves colliders and bodies to their transforms now (queries and steps
  // do this themselves).
  static void sync_transforms();

  // Debug drawing. While on, each step keeps the points of every contact
  // and overlap it found (normals towards this_collider).
  static void set_debug_contacts(bool on);
  static const std::vector<ContactPoint>& debug_contact_points();
  // World boxes of every collider in the world.
  static std::vector<WorldBox> debug_collider_bounds();
};

namespace physics {
// Adds the physics world to the frame loop (idempotent). Any use of a body,
// collider or query also installs it, so plain Engine::run_frame loops get
// physics without calling this.
void install();
}  // namespace physics

}  // namespace rb
