#pragma once
// On an interface text: pulses its colour between its own and a flash
// colour, flash_speed seconds each way.
#include "common/Tuning.h"
#include "platform/core/Colour.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace rb {
class Text;
}

class flash_effect : public rb::Component {
 public:
  rb::Ref<rb::Text> this_text;
  rb::Color flash_color = rb::Color::white();
  rb::Color orginal_color;
  float flash_speed = tuning::kFlashHalfCycle;
  float timeLeft = 0;
  bool swicth = false;

 protected:
  void on_first_frame() override;
  void on_frame() override;
};
