#pragma once
// The camera rig (the camera's parent). At a duel round end it glides over
// the tanks still standing, shakes the camera and buzzes the device once, and
// it puts the rig back to its starting rotation once the match is under way.
#include <vector>

#include "common/Tuning.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

class CameraShake;

namespace Complete {

class CameraControl : public rb::Component {
 public:
  float m_DampTime = tuning::kCameraDampTime;
  std::vector<rb::Ref<rb::Transform>> m_Targets;
  rb::Vec3 m_MoveVelocity{0};
  rb::Vec3 m_DesiredPosition{0};
  rb::Vec3 first_rot{0};
  rb::Ref<CameraShake> shake;
  rb::Vec3 center_pos{0};
  float wait_time = tuning::kRoundEndShakeWindow;
  bool first = false;
  bool shake_fist = false;
  bool Ai_first = false;
  int target = 0;

  void Move();
  void FindAveragePosition();

 protected:
  void on_created() override;
  void on_physics_step() override;

 private:
  void rearm();
};

}  // namespace Complete
