#pragma once
// A wheel that only senses: it finds the ground under it every step (a ray
// of radius + suspension distance down the object's up axis, ignoring its
// own body) and rolls freely, its rpm following the ground speed with a short
// lag so that starts, stops and turns slip. It pushes nothing. A wheel that
// has not moved, over a world in which nothing has moved, keeps the ground it
// found last instead of casting again (tanks resting on a winner screen).
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rb {

class Collider;
class Rigidbody;

struct WheelHit {
  Vec3 point{0};
  Vec3 normal{0, 1, 0};
  Collider* collider = nullptr;
};

class WheelCollider : public Component {
 public:
  ~WheelCollider() override;

  float radius() const { return radius_; }
  void set_radius(float r);                  // <= 0: logged, clamped
  float suspension_distance() const { return suspension_; }
  void set_suspension_distance(float d);     // < 0: clamped to 0
  Vec3 centre() const { return centre_; }
  void set_centre(Vec3 c) { centre_ = c; }
  // Seconds for the rpm to close most of the gap to the ground speed.
  float spin_lag() const { return lag_; }
  void set_spin_lag(float s) { lag_ = s > 0 ? s : 0.0f; }

  float rpm() const { return rpm_; }
  bool is_grounded() const { return grounded_; }
  // False (and `hit` untouched) when the wheel is off the ground.
  bool get_ground_hit(WheelHit& hit) const;

  Rigidbody* attached_rigidbody() const;

  // Called by the physics world after each step.
  void sense(float dt);

 protected:
  void on_enabled() override;
  void on_disabled() override;

 private:
  void find_ground(Vec3 origin, Vec3 down, Rigidbody* body);

  float radius_ = 0.5f;
  float suspension_ = 0.3f;
  float lag_ = 0.15f;
  Vec3 centre_{0};
  float rpm_ = 0;
  bool grounded_ = false;
  bool has_last_ = false;
  Vec3 last_point_{0};
  WheelHit hit_;
  // What the last cast was made from.
  bool has_cast_ = false;
  uint64_t cast_changes_ = 0;
  Vec3 cast_origin_{0}, cast_down_{0};
  float cast_reach_ = 0;
  const Rigidbody* cast_body_ = nullptr;
};

}  // namespace rb
