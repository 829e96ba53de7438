#pragma once
// What a contact-began callback receives.
#include <vector>

#include "platform/core/Math.h"

namespace rb {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
  Vec3 point{0};
  // Points away from the other collider, towards the receiver.
  Vec3 normal{0};
  Collider* this_collider = nullptr;
  Collider* other_collider = nullptr;
  float separation = 0;   // negative when the shapes overlap
};

struct Contact {
  // The other body's object, else the other collider's own object.
  GameObject* other = nullptr;
  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // the other collider's body, or null
  std::vector<ContactPoint> points;
  // Velocity of the receiver relative to the other, just before the step.
  Vec3 relative_velocity{0};
};

}  // namespace rb
