#pragma once
// Shakes the camera it sits on. Each shake is a timed sequence of its own on
// this component, so a shake asked for by a tank keeps running after that
// tank has gone. Shakes may overlap; the camera returns to where it rested
// before the first of them once the last one ends.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class CameraShake : public rb::Component {
 public:
  // The scene's camera shake; none until one is created.
  static rb::Ref<CameraShake> instance;

  // Every shake below starts `Shake` on this component.
  rb::Sequence Shake(float duration, float magnitude);
  void shaker();
  void damage_shake(float f) { Shake(f, f); }
  void laser_shake(float t, float m) { Shake(t, m); }

 protected:
  void on_created() override;

 private:
  struct Running;
  rb::Task shake_task(float duration, float magnitude);

  int running_ = 0;       // shakes under way
  rb::Vec3 rest_{0};      // the camera's local position before they began
};
