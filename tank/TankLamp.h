#pragma once
// A tank's own light at night: a soft pool in its colour on the ground
// round it and a pale beam ahead of its gun, so each tank (and where it
// points) can be found on a dark arena at a glance. Both are glowing decals
// drawn with the moving things, not lights: they add no lighting pass and
// leave the arena's cached picture alone. By day they are hidden.
//
// The pool takes its colour from the tank's paint every frame, so it
// follows a recolouring, a blink or a hit flash. Switching on or off writes
// a "tank_lamp" event (on, player).
#include "platform/core/Colour.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace rb {
class MeshRenderer;
}

class TankLamp : public rb::Component {
 public:
  rb::Ref<rb::MeshRenderer> pool;        // flat, under the tank
  rb::Ref<rb::MeshRenderer> beam;        // flat, ahead of the tank
  rb::Ref<rb::MeshRenderer> paint_from;  // a painted part of the tank (the hull)
  float pool_strength = 0.7f;            // opacity of the additive glow, 0 to 1
  float beam_strength = 0.22f;
  rb::Color beam_color{1.0f, 0.93f, 0.78f};

  // Whether night mode is on (the stored setting).
  static bool night();

 protected:
  void on_enabled() override;
  void on_late_frame() override;

 private:
  void apply();
};
