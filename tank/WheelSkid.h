#pragma once
// One track's mark emitter: measures how much the track slips over the
// ground each frame and adds a section to the tank's Skidmarks when it does.
#include <cstdint>

#include "common/Tuning.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace rb {
class Rigidbody;
class WheelCollider;
}  // namespace rb

class Skidmarks;

class WheelSkid : public rb::Component {
 public:
  static constexpr float SKID_FX_SPEED = tuning::kSkidFxSpeed;
  static constexpr float MAX_SKID_INTENSITY = tuning::kMaxSkidIntensity;
  static constexpr float WHEEL_SLIP_MULTIPLIER = tuning::kWheelSlipMultiplier;

  struct WheelHit {
    rb::Vec3 point{0};
    rb::Vec3 normal{0, 1, 0};
  };

  rb::Ref<rb::Rigidbody> rb;
  rb::Ref<Skidmarks> skidmarksController;
  rb::Ref<rb::WheelCollider> wheelCollider;
  WheelHit wheelHitInfo;
  int32_t lastSkid = -1;
  float lastFixedUpdateTime = 0;

  // The slip of one frame from the body's velocity in the emitter's frame
  // and the wheel's own speed; marks start at SKID_FX_SPEED.
  static float slip(rb::Vec3 local_velocity, float wheel_speed);

 protected:
  void on_created() override;
  void on_enabled() override;
  void on_physics_step() override;
  void on_late_frame() override;

 private:
  // Whether the emitter got from its last place to `here` faster than the
  // body's motion allows: the tank was put there, not driven.
  bool jumped(rb::Vec3 here) const;
  rb::Vec3 last_position_{0};
  bool has_last_position_ = false;
};
