/*
 * Supplies what graphics share: the rectangle lookup, the final colour and a plain rectangle hit
 * test that subclasses can override.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace rb {

RectTransform* Graphic::rect_transform() const { return get_component<RectTransform>(); }

Color Graphic::drawn_color(float alpha) const {
  return {color.r * state_tint.r, color.g * state_tint.g, color.b * state_tint.b, color.a * state_tint.a * alpha};
}

// Without a RectTransform nothing hits.
bool Graphic::hit(Vec2 local_point) const {
  const RectTransform* r = rect_transform();
  return r && r->rect().contains(local_point);
}

}  // namespace rb
