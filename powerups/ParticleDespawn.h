#pragma once
// On a damaging particle effect: it goes one particle-system duration after
// its first frame, and hurts the first tank that enters it, once.
#include "common/Tuning.h"
#include "platform/core/Component.h"

class ParticleDespawn : public rb::Component {
 public:
  float Durration = 0;
  bool damage = false;

  void on_trigger_entered(rb::Collider& other) override;

 protected:
  void on_frame() override;
};
