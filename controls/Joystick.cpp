#include "controls/Joystick.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

namespace {

void fields_of(const rb::RectTransform& r, rb::Vec2 (&out)[4]) {
  out[0] = r.anchor_min;
  out[1] = r.anchor_max;
  out[2] = r.pivot;
  out[3] = r.size_delta;
}

}  // namespace

Joystick::LayoutKey Joystick::layout_key() const {
  LayoutKey k;
  k.screen = rb::Input::screen_size();
  k.pad_version = Background->transform().world_version();
  fields_of(*Background, k.pad_fields);
  if (Knob) {
    fields_of(*Knob, k.knob_fields);
    if (const rb::Transform* parent = Knob->transform().parent()) {
      k.knob_parent = parent;
      k.knob_parent_version = parent->world_version();
    }
  }
  return k;
}

// Measuring walks the rectangles up to the canvas; a pad that stays put
// would otherwise pay for that on every frame and every drag.
const Joystick::Geometry* Joystick::geometry() const {
  if (!Background) return nullptr;
  const LayoutKey key = layout_key();
  if (geometry_valid_ && key == measured_) return &geometry_;
  Geometry g;
  g.centre = Background->screen_position();
  g.free = Background->screen_rect().size();
  if (Knob) g.free -= Knob->screen_rect().size();
  g.free *= 0.5f;
  if (Knob) {
    if (const rb::RectTransform* parent = Knob->parent_rect()) {
      g.to_knob_parent = parent->local_to_screen().inverse();
      g.to_knob_parent.tx = g.to_knob_parent.ty = 0;  // offsets only
    }
    // Where the knob's anchored position puts its pivot on the pad's.
    const rb::Vec2 off = g.to_knob_parent.apply_vector(g.centre - Knob->screen_position());
    g.knob_home = Knob->anchored_position() + off;
  }
  geometry_ = g;
  // Measuring reads but never writes, so the key still holds.
  measured_ = key;
  geometry_valid_ = true;
  return &geometry_;
}

rb::Vec2 Joystick::value_at(rb::Vec2 pointer) const {
  const Geometry* g = geometry();
  if (!g) return rb::Vec2(0);
  const rb::Vec2 h = g->free;
  const rb::Vec2 b = g->centre;
  // A pad with no room for the knob has no direction to give.
  if (h.x <= 0 || h.y <= 0) return rb::Vec2(0);
  rb::Vec2 p((pointer.x - b.x) / h.x, (pointer.y - b.y) / h.y);
  const float len = std::sqrt(glm::dot(p, p));
  if (len > 1) p /= len;
  return p;
}

rb::Vec2 Joystick::past_dead_zone(rb::Vec2 knob) {
  const float len = std::sqrt(glm::dot(knob, knob));
  if (len <= kDeadZone) return rb::Vec2(0);
  return knob * ((len - kDeadZone) / (1 - kDeadZone) / len);
}

void Joystick::move_knob(rb::Vec2 value) {
  if (!Knob) return;
  const Geometry* g = geometry();
  if (!g) return;
  // The knob's pivot goes to value x free travel x offset from the centre.
  const rb::Vec2 at = g->knob_home + g->to_knob_parent.apply_vector(value * g->free * offset);
  // A knob that is already there is left alone: rewriting it would mark it
  // moved for everything that watches transforms.
  if (Knob->anchored_position() != at) Knob->set_anchored_position(at);
}

void Joystick::release() {
  PointPosition = rb::Vec2(0);
  finger_ = -2;
  move_knob(rb::Vec2(0));
}

bool Joystick::wants(rb::PointerEventKind kind) const {
  using K = rb::PointerEventKind;
  return kind == K::Down || kind == K::Drag || kind == K::BeginDrag || kind == K::Up || kind == K::EndDrag;
}

void Joystick::on_pointer_event(rb::PointerEventKind kind, const rb::PointerEventData& data) {
  using K = rb::PointerEventKind;
  if (computer_only) return;  // the touch lands on the pad and goes no further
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
      if (data.pointer_id == finger_) release();
      break;
    default:
      break;
  }
}

void Joystick::on_frame() {
  if (computer_only && finger_ != -2) release();  // a finger that held it before the computer took it
  rb::Vec2 v = past_dead_zone(PointPosition);
  if (finger_ == -2) {
    if (held_by_bot_) {
      v = *held_by_bot_;
    } else {
      v = computer_only ? rb::Vec2(0) : desktop.value();
    }
    move_knob(v);
  }
  Horizontal = v.x;
  Vertical = v.y;
}
