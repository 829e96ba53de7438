#pragma once
// On the laser beam: every tank that enters the beam takes damage, once per
// entry. The beam belongs to its tank's body, so it never touches that tank.
#include "common/Tuning.h"
#include "platform/core/Component.h"

class laser_control : public rb::Component {
 public:
  void on_trigger_entered(rb::Collider& other) override;
};
