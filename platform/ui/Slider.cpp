/*
 * Holds a clamped value, shows it by moving the anchors of the fill and handle, and sets it from
 * the pointer. A press or drag is turned into a fraction of the track, then into a value, and
 * set_value stores it, updates the visuals and tells listeners if it changed.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace rb {

namespace {

bool reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
int axis(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1; }

}  // namespace

float Slider::normalized_value() const {
  // Avoids a division by zero when the range is empty.
  if (max_value == min_value) return 0;
  return std::clamp((value_ - min_value) / (max_value - min_value), 0.0f, 1.0f);
}

void Slider::set_normalized_value(float t) { set_value(min_value + (max_value - min_value) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::set_value_without_notify(float v) {
  const float lo = std::min(min_value, max_value), hi = std::max(min_value, max_value);
  // NaN would pass through the clamp, so it becomes the lower limit, as do both infinities.
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  if (whole_numbers) v = std::round(v);
  value_ = v;
  update_visuals();
}

void Slider::set_value(float v) {
  const float before = value_;
  set_value_without_notify(v);
  // Compares what was stored, not what was asked for: pushing past a limit already reached
  // notifies nobody.
  if (value_ != before) on_value_changed.invoke(value_);
}

void Slider::update_visuals() {
  const float t = normalized_value();
  const int a = axis(direction);
  const bool rev = reversed(direction);
  if (RectTransform* fill = fill_rect.get()) {
    Vec2 lo(0), hi(1);
    // At 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed; across the axis it keeps the
    // full 0 to 1.
    if (rev) lo[a] = 1 - t;
    else hi[a] = t;
    fill->anchor_min = lo;
    fill->anchor_max = hi;
  }
  if (RectTransform* handle = handle_rect.get()) {
    Vec2 lo(0), hi(1);
    lo[a] = hi[a] = rev ? 1 - t : t;
    handle->anchor_min = lo;
    handle->anchor_max = hi;
  }
}

bool Slider::wants(PointerEventKind kind) const {
  // The base declines drags, so without this they would not be asked for and handle_drag would not
  // run.
  return Selectable::wants(kind) || kind == PointerEventKind::BeginDrag || kind == PointerEventKind::Drag ||
         kind == PointerEventKind::EndDrag;
}

void Slider::set_from_pointer(Vec2 screen) {
  // The area the fill moves in: the fill's parent, else the slider itself.
  RectTransform* area = nullptr;
  // The fill's own rectangle changes with the value, so its parent is the stable track to measure
  // against.
  if (RectTransform* f = fill_rect.get()) area = f->parent_rect();
  if (!area) area = get_component<RectTransform>();
  if (!area) return;
  const UiRect r = area->rect();
  const Vec2 local = area->local_to_screen().inverse().apply(screen);
  const int a = axis(direction);
  const float span = a == 0 ? r.width : r.height;
  if (span <= 0) return;
  // On a track from -100 to 100, a local x of -50 gives 0.25, or 0.75 when reversed. Positions
  // past the ends are clamped by set_normalized_value.
  float t = ((a == 0 ? local.x - r.x : local.y - r.y)) / span;
  if (reversed(direction)) t = 1 - t;
  set_normalized_value(t);
}

void Slider::on_enabled() {
  Selectable::on_enabled();
  // Changing the limits or direction directly does not move the visuals, so they are brought up to
  // date here.
  update_visuals();
}

void Slider::handle_press(const PointerEventData& e) { set_from_pointer(e.position); }
void Slider::handle_drag(const PointerEventData& e) { set_from_pointer(e.position); }

}  // namespace rb
