#pragma once
// The held state of an on-screen fire button: true from the press to the
// release. The tank's firing reads it (and may clear it).
#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"

class press_controller : public rb::Component, public rb::PointerHandler {
 public:
  bool pressed = false;

  bool wants(rb::PointerEventKind kind) const override;
  void on_pointer_event(rb::PointerEventKind kind, const rb::PointerEventData& data) override;
};
