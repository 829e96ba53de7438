#pragma once
// A button whose listeners run when it is pressed, not when it is released.
#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiEvent.h"

using ButtonPressEvent = rb::UiEvent<>;

class PressHandler : public rb::Component, public rb::PointerHandler {
 public:
  ButtonPressEvent OnPress;

  bool wants(rb::PointerEventKind kind) const override { return kind == rb::PointerEventKind::Down; }
  void on_pointer_event(rb::PointerEventKind kind, const rb::PointerEventData&) override {
    if (kind == rb::PointerEventKind::Down) OnPress.invoke();
  }
};
