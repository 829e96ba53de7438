#pragma once
// An on-screen joystick: a drag on the pad gives a two-axis value inside the
// unit circle and moves the knob after the finger. The value reaches
// Horizontal and Vertical in the frame step after the pointer event. On
// desktop, keys and a gamepad stick feed the same values while no finger
// holds the pad, and an autopilot can hold it like a finger would.
#include <optional>

#include "menus/DesktopStick.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/PointerEvents.h"

namespace rb {
class RectTransform;
}

class Joystick : public rb::Component, public rb::PointerHandler {
 public:
  rb::Ref<rb::RectTransform> Background;
  rb::Ref<rb::RectTransform> Knob;
  float Horizontal = 0;
  float Vertical = 0;
  float offset = 0;
  DesktopStick desktop;

  rb::Vec2 Coordinate() const { return {Horizontal, Vertical}; }

  // The pad's value for a pointer at `pointer` (screen pixels), and where the
  // knob goes for it.
  rb::Vec2 value_at(rb::Vec2 pointer) const;
  // An autopilot's hand on the stick; none lets go.
  void hold(std::optional<rb::Vec2> value) { held_by_bot_ = value; }

  bool wants(rb::PointerEventKind kind) const override;
  void on_pointer_event(rb::PointerEventKind kind, const rb::PointerEventData& data) override;

 protected:
  void on_enabled() override { release(); }
  void on_frame() override;

 private:
  void release();
  void move_knob(rb::Vec2 value);
  rb::Vec2 PointPosition{0};
  int finger_ = -2;  // the pointer holding the pad; -2 none (-1 is the mouse)
  std::optional<rb::Vec2> held_by_bot_;
};
