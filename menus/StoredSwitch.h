#pragma once
// A stored whole-number setting on a menu page: the label shows the value's
// caption, and each press of the button steps it on (round to the first
// again after the last) and stores it. With no button of its own (the
// volume rows), step() is called by that row's arrows and stops at the ends.
// A stored value out of range reads as the default (said once in the log),
// and the file keeps it until the player makes a choice.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/UiEvent.h"

namespace rb {
class Button;
class Text;
}  // namespace rb

class StoredSwitch : public rb::Component {
 public:
  std::string key;
  int lo = 0, hi = 1, fallback = 0;
  int stride = 1;  // how far a press steps
  bool wrap = true;
  rb::Ref<rb::Button> button;
  rb::Ref<rb::Text> label;
  std::function<std::string(int)> caption;
  // After every change, and once as the page first shows the value.
  rb::UiEvent<int> on_value;

  int value() const;
  // Steps by `delta` strides, stores the result and shows it.
  void step(int delta);

 protected:
  void on_enabled() override;
  void on_first_frame() override;

 private:
  void show();
};
