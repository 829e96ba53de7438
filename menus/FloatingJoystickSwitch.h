#pragma once
// The settings page's switch for the floating joystick: its label says how
// the joysticks behave, and a press stores the other choice.
#include "platform/core/Component.h"

namespace rb {
class Button;
class Text;
}  // namespace rb

class FloatingJoystickSwitch : public rb::Component {
 public:
  rb::Ref<rb::Button> button;
  rb::Ref<rb::Text> label;

  static constexpr const char* kFixedText = "STICK IN CORNER";
  static constexpr const char* kFloatingText = "STICK AT THUMB";

  void flip();

 protected:
  void on_first_frame() override;

 private:
  void show();
};
