#pragma once
// A short white flash of a tank's body when a hit does not kill it. Every
// lit, solid part glows white and fades back within a tenth of a second.
// It works on the parts' emission, which painting a tank (its colour, the
// drunk and blink tints) never touches, so each part keeps its colour.
#include <vector>

#include "platform/core/Colour.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rb {
class MeshRenderer;
}

class BodyFlash : public rb::Component {
 public:
  float duration = 0.12f;  // seconds of game time
  rb::Color color = rb::Color::white();

  // Starts the flash, or starts it again when one is running.
  void flash();
  bool flashing() const { return left_ > 0; }

 protected:
  void on_frame() override;
  void on_disabled() override;

 private:
  struct Part {
    rb::Ref<rb::MeshRenderer> renderer;
    rb::Color rest;  // its emission before the flash
  };
  void glow(float k);
  void finish();

  std::vector<Part> parts_;
  float left_ = 0;
};
