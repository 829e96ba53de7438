/*
 * Works out how interface units map to the screen, and keeps the list of enabled canvases from
 * which roots picks and orders the outermost ones. For a screen canvas, canvas_rect divides the
 * screen size by the scale and canvas_to_screen multiplies by it, so the two must use the same
 * factor. A world-space canvas has scale 1 and is placed around its pivot instead.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRenderer.h"

namespace rb {

float Canvas::scale_factor(Vec2 screen) const {
  if (render_mode == CanvasRenderMode::WorldSpace) return 1;
  // canvas_rect divides by this factor, so a zero or negative setting falls back to 1.
  if (scale_mode == CanvasScaleMode::ConstantPixelSize) return constant_scale > 0 ? constant_scale : 1;
  if (screen.x <= 0 || screen.y <= 0 || reference_resolution.x <= 0 || reference_resolution.y <= 0) return 1;
  // The smaller ratio lets the whole reference area fit on the screen.
  if (scale_mode == CanvasScaleMode::Expand)
    return std::min(screen.x / reference_resolution.x, screen.y / reference_resolution.y);
  // Geometric blend of the width and height ratios: a wide or tall screen
  // gets a layout between the two, so neither edge crowds.
  const float lw = std::log2(screen.x / reference_resolution.x);
  const float lh = std::log2(screen.y / reference_resolution.y);
  const float m = std::clamp(match_width_or_height, 0.0f, 1.0f);
  // Blending logarithms multiplies ratios rather than adding them. For a reference of 800 x 600 on
  // a 1600 x 600 screen, lw is 1 and lh is 0; a match of 0.5 gives 2^0.5, about 1.41.
  return std::exp2(lw + (lh - lw) * m);
}

float Canvas::scale_factor() const { return scale_factor(Input::screen_size()); }

UiRect Canvas::canvas_rect() const {
  if (render_mode == CanvasRenderMode::WorldSpace) {
    const RectTransform* r = get_component<RectTransform>();
    const Vec2 size = r ? r->size_delta : reference_resolution;
    return {0, 0, size.x, size.y};
  }
  const Vec2 screen = Input::screen_size();
  const float s = scale_factor(screen);
  return {0, 0, screen.x / s, screen.y / s};
}

Affine2 Canvas::canvas_to_screen() const {
  if (render_mode == CanvasRenderMode::WorldSpace) {
    // Onto the canvas object's own plane, its pivot at the object's origin.
    const RectTransform* r = get_component<RectTransform>();
    const UiRect c = canvas_rect();
    const Vec2 pivot = r ? r->pivot : Vec2(0.5f);
    // A 200 x 100 canvas with pivot 0.5 moves by (-100, -50), which puts its centre on the origin.
    return Affine2::translation(-pivot * c.size());
  }
  return Affine2::scaling(Vec2(scale_factor()));
}

namespace {
// Lives as long as the program, like every registry that components leave
// when they die.
std::vector<Canvas*>& live() {
  static auto* v = new std::vector<Canvas*>();
  return *v;
}
}  // namespace

void Canvas::on_enabled() {
  auto& v = live();
  if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
}

void Canvas::on_disabled() {
  auto& v = live();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

bool Canvas::is_root() const {
  Transform* p = transform().parent();
  // The search starts at the parent, so a canvas does not find itself.
  return !p || !p->game_object().get_component_in_parent<Canvas>();
}

std::vector<Canvas*> Canvas::roots() {
  std::vector<Canvas*> out;
  for (Canvas* c : live())
    if (c->is_active_and_enabled() && c->is_root()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    // Lower sort orders come first, and ties go by creation. The list's own order will not do,
    // since disabling and enabling a canvas moves it to the end.
    return a->sort_order != b->sort_order ? a->sort_order < b->sort_order : a->order_key_ < b->order_key_;
  });
  return out;
}

void Canvas::on_created() {
  static uint64_t next = 0;
  order_key_ = ++next;
  EventSystem::install();
  FocusNavigator::install();
  UiRenderer::install();
}

}  // namespace rb
