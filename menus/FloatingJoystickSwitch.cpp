/*
 * Flips the stored joystick setting at each press and rereads it for the label.
 */
#include "menus/FloatingJoystickSwitch.h"

#include "controls/FloatingJoystick.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

void FloatingJoystickSwitch::on_first_frame() {
  show();
  // The listener holds a checked Ref, as the button may outlive this component.
  if (button) button->on_click.add_listener([ref = rb::Ref<FloatingJoystickSwitch>(this)] {
    if (ref) ref->flip();
  });
}

void FloatingJoystickSwitch::flip() {
  FloatingJoystick::set_setting(!FloatingJoystick::setting_on());
  show();
}

void FloatingJoystickSwitch::show() {
  if (label) label->text = FloatingJoystick::setting_on() ? kFloatingText : kFixedText;
}
