#pragma once
// A button: its click listeners run when a press is released over it while
// it is interactable, or when the keyboard or a gamepad presses it while it
// has the focus. Every press writes the event "button" with its name.
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace rb {

class Button : public Selectable {
 public:
  UiEvent<> on_click;

 protected:
  void handle_click(const PointerEventData&) override;
};

}  // namespace rb
