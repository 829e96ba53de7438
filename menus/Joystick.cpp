/*
 * Turns pointer events into a stick value and publishes it once a frame. on_pointer_event stores
 * the raw value and moves the knob at once; on_frame applies the dead zone, or takes the
 * autopilot's or desktop value while finger_ is -2.
 */
#include "menus/Joystick.h"

#include <cmath>

#include "platform/ui/RectTransform.h"

namespace {

// Half the free travel of the knob inside the pad, per axis, in pixels.
rb::Vec2 free_radius(const rb::RectTransform& bg, const rb::RectTransform* knob) {
  rb::Vec2 h = bg.screen_rect().size();
  if (knob) h -= knob->screen_rect().size();
  // A 200 pixel pad with an 80 pixel knob leaves 60 pixels each way.
  return h * 0.5f;
}

}  // namespace

rb::Vec2 Joystick::value_at(rb::Vec2 pointer) const {
  if (!Background) return rb::Vec2(0);
  const rb::Vec2 h = free_radius(*Background, Knob.get());
  const rb::Vec2 b = Background->screen_position();
  // A pad with no room for the knob has no direction to give.
  if (h.x <= 0 || h.y <= 0) return rb::Vec2(0);
  rb::Vec2 p((pointer.x - b.x) / h.x, (pointer.y - b.y) / h.y);
  const float len = std::sqrt(glm::dot(p, p));
  // Pulled back to the unit circle with its direction kept: (3, 4) has length 5 and becomes (0.6,
  // 0.8).
  if (len > 1) p /= len;
  return p;
}

rb::Vec2 Joystick::past_dead_zone(rb::Vec2 knob) {
  const float len = std::sqrt(glm::dot(knob, knob));
  if (len <= kDeadZone) return rb::Vec2(0);
  // Stretches what lies beyond the dead zone to start at 0 and end at 1: with a dead zone of 0.2,
  // length 0.6 becomes 0.5.
  return knob * ((len - kDeadZone) / (1 - kDeadZone) / len);
}

void Joystick::move_knob(rb::Vec2 value) {
  if (!Knob || !Background) return;
  const rb::Vec2 h = free_radius(*Background, Knob.get());
  // offset scales only the drawn travel; at 0 the knob stays centred though the value still
  // changes.
  Knob->set_screen_position(value * h * offset + Background->screen_position());
}

void Joystick::release() {
  PointPosition = rb::Vec2(0);
  finger_ = -2;
  if (Knob && Background) Knob->set_screen_position(Background->screen_position());
}

bool Joystick::wants(rb::PointerEventKind kind) const {
  using K = rb::PointerEventKind;
  return kind == K::Down || kind == K::Drag || kind == K::BeginDrag || kind == K::Up || kind == K::EndDrag;
}

void Joystick::on_pointer_event(rb::PointerEventKind kind, const rb::PointerEventData& data) {
  using K = rb::PointerEventKind;
  switch (kind) {
    case K::Down:
      if (finger_ != -2 && finger_ != data.pointer_id) return;  // a second finger on a held pad
      finger_ = data.pointer_id;
      [[fallthrough]];
    case K::Drag:
      if (data.pointer_id != finger_) return;
      PointPosition = value_at(data.position);
      move_knob(PointPosition);
      break;
    case K::Up:
    case K::EndDrag:
      // Up and EndDrag may both come for one finger; after the first, the second no longer
      // matches.
      if (data.pointer_id == finger_) release();
      break;
    default:
      break;
  }
}

void Joystick::on_frame() {
  rb::Vec2 v = past_dead_zone(PointPosition);
  if (finger_ == -2) {
    if (held_by_bot_) {
      v = *held_by_bot_;
    } else {
      v = desktop.value();
    }
    move_knob(v);
  }
  Horizontal = v.x;
  Vertical = v.y;
}
