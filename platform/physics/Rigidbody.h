#pragma once
// A rigid body. Its colliders are the colliders on its object and on
// descendants that have no body of their own. While the object is active the
// body is in the physics world; each step writes its placement back to the
// object's transform. Settings may be changed at any time, also before the
// body has entered the world.
#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rb {

namespace physics { struct BodySlot; class World; }

enum class ForceMode {
  Force,           // mass-scaled, spread over the next step
  Impulse,         // mass-scaled, at once
  VelocityChange,  // at once, ignores mass
  Acceleration,    // over the next step, ignores mass
};

// Axis locks; combine with |. 4 + 16 + 64 = 84 keeps a tank level at its height.
namespace RigidbodyConstraints {
inline constexpr uint32_t None = 0;
inline constexpr uint32_t FreezePositionX = 2;
inline constexpr uint32_t FreezePositionY = 4;
inline constexpr uint32_t FreezePositionZ = 8;
inline constexpr uint32_t FreezeRotationX = 16;
inline constexpr uint32_t FreezeRotationY = 32;
inline constexpr uint32_t FreezeRotationZ = 64;
inline constexpr uint32_t FreezePosition = 2 | 4 | 8;
inline constexpr uint32_t FreezeRotation = 16 | 32 | 64;
inline constexpr uint32_t FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void set_mass(float m);                 // <= 0 or non-finite: logged, kept
  // Linear drag: speed falls by drag x step each step (clamped at zero).
  float drag() const { return drag_; }
  void set_drag(float d);
  float angular_drag() const { return angular_drag_; }
  void set_angular_drag(float d);
  bool use_gravity() const { return use_gravity_; }
  void set_use_gravity(bool on);
  // Kinematic bodies move only by placement and moves; contacts do not push them.
  bool is_kinematic() const { return kinematic_; }
  void set_is_kinematic(bool on);
  uint32_t constraints() const { return constraints_; }
  void set_constraints(uint32_t flags);

  // World-space. Reading includes the last step's position move (so a tank
  // driven by move_position reads its driving speed).
  Vec3 velocity() const;
  void set_velocity(Vec3 v);
  // Radians per second about each world axis.
  Vec3 angular_velocity() const;
  void set_angular_velocity(Vec3 w);

  void add_force(Vec3 force, ForceMode mode = ForceMode::Force);
  void add_torque(Vec3 torque, ForceMode mode = ForceMode::Force);
  // Away from `centre`, scaled by 1 - distance / radius (nothing beyond the
  // radius). `upwards` lifts the apparent centre below the body.
  void add_explosion_force(float force, Vec3 centre, float radius, float upwards = 0,
                           ForceMode mode = ForceMode::Force);

  // Takes effect in the next step. A non-kinematic body is swept towards the
  // target and stopped by static and kinematic colliders on the way (it slides
  // along them); other bodies in the way are pushed.
  void move_position(Vec3 target);
  void move_rotation(const Quat& target);

  // The physics placement (the object's transform after each step).
  Vec3 position() const;
  Quat rotation() const;

  // Local centre of mass is the object's origin.
  bool in_world() const { return slot_ != nullptr; }

 protected:
  void on_enabled() override;
  void on_disabled() override;

 private:
  friend class physics::World;
  float mass_ = 1;
  float drag_ = 0;
  float angular_drag_ = 0.05f;
  bool use_gravity_ = true;
  bool kinematic_ = false;
  uint32_t constraints_ = 0;
  // Kept while out of the world and handed over on entry.
  Vec3 velocity_{0};
  Vec3 angular_velocity_{0};
  Vec3 force_{0};          // accumulated for the next step, cleared after it
  Vec3 torque_{0};
  bool has_move_position_ = false, has_move_rotation_ = false;
  Vec3 move_position_{0};
  Quat move_rotation_ = quat_identity();
  Vec3 move_velocity_{0};  // achieved by the last step's position move
  physics::BodySlot* slot_ = nullptr;
};

}  // namespace rb
