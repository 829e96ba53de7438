#pragma once
// The held state of an on-screen fire button: true from the press to the
// release. The tank's firing reads it (and may clear it). On desktop a
// gamepad's fire buttons press it the same way a finger does.
#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"

class press_controller : public rb::Component, public rb::PointerHandler {
 public:
  bool pressed = false;
  // Index of the gamepad whose fire buttons (A, right shoulder) press this
  // button; -1 none.
  int gamepad = -1;
  // The computer's tank: only an autopilot presses it; fingers and pads are
  // not heard, and the tank's fire key is no one's either.
  bool computer_only = false;

  bool wants(rb::PointerEventKind kind) const override;
  void on_pointer_event(rb::PointerEventKind kind, const rb::PointerEventData& data) override;

 protected:
  void on_frame() override;

 private:
  bool pad_held_ = false;
};
