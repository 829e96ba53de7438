#pragma once
// An on-screen joystick: a drag on the pad gives a two-axis value inside the
// unit circle and moves the knob after the finger. The value reaches
// Horizontal and Vertical in the frame step after the pointer event. On
// desktop, keys and a gamepad stick feed the same values while no finger
// holds the pad, and an autopilot can hold it like a finger would.
#include <cstdint>
#include <optional>

#include "controls/DesktopStick.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Affine2.h"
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
  // The computer's tank: only an autopilot's hold drives it; fingers, keys
  // and pads are not heard.
  bool computer_only = false;

  rb::Vec2 Coordinate() const { return {Horizontal, Vertical}; }

  // Near the centre a finger gives nothing, so a touch that lands a little
  // off-centre does not drive; past it the value grows from zero to the edge.
  static constexpr float kDeadZone = 0.12f;

  // Where the knob goes for a pointer at `pointer` (screen pixels), in units
  // of the pad's free travel, inside the unit circle.
  rb::Vec2 value_at(rb::Vec2 pointer) const;
  // The stick's value for a knob at `knob` (a value_at result).
  static rb::Vec2 past_dead_zone(rb::Vec2 knob);
  // A finger holds the pad.
  bool held() const { return finger_ != -2; }
  // An autopilot's hand on the stick; none lets go.
  void hold(std::optional<rb::Vec2> value) { held_by_bot_ = value; }
  // The pad's placement on screen is measured once and kept until the
  // screen's size, the pad's or knob's rectangle, or the pad's (or an
  // ancestor's) transform changes.

  bool wants(rb::PointerEventKind kind) const override;
  void on_pointer_event(rb::PointerEventKind kind, const rb::PointerEventData& data) override;
  // The knob follows the finger from its first pixel; the dead zone, not the
  // drag threshold, keeps a resting thumb from driving.
  bool drags_from_press() const override { return true; }

 protected:
  void on_enabled() override { release(); }
  void on_frame() override;

 private:
  // The pad as laid out now, in screen pixels.
  struct Geometry {
    rb::Vec2 centre{0};     // the pad's position
    rb::Vec2 free{0};       // half the knob's free travel, per axis
    rb::Vec2 knob_home{0};  // the knob's anchored position at the centre
    rb::Affine2 to_knob_parent;  // screen offsets to the knob's parent's space
  };
  // What the geometry was measured from; any difference measures again.
  struct LayoutKey {
    rb::Vec2 screen{-1};
    uint32_t pad_version = 0, knob_parent_version = 0;
    const void* knob_parent = nullptr;
    rb::Vec2 pad_fields[4]{}, knob_fields[4]{};
    bool operator==(const LayoutKey&) const = default;
  };
  LayoutKey layout_key() const;
  const Geometry* geometry() const;
  void release();
  void move_knob(rb::Vec2 value);
  mutable Geometry geometry_;
  mutable LayoutKey measured_;
  mutable bool geometry_valid_ = false;
  rb::Vec2 PointPosition{0};
  int finger_ = -2;  // the pointer holding the pad; -2 none (-1 is the mouse)
  std::optional<rb::Vec2> held_by_bot_;
};
