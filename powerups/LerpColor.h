#pragma once
// On decorations: drifts a material's colour through random colours, one
// every `smooth` seconds, at a steady rate.
#include <memory>

#include "common/Tuning.h"
#include "platform/core/Colour.h"
#include "platform/core/Component.h"

namespace rb {
class Material;
}

class LerpColor : public rb::Component {
 public:
  std::shared_ptr<rb::Material> mat;  // shared: every user changes with it
  float timeLeft = 0;
  rb::Color targetColor;
  float smooth = tuning::kColourChangeSeconds;

 protected:
  void on_first_frame() override;
  void on_frame() override;
};
