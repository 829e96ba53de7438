/*
 * Turns an image element into textured quads or triangles and tests pointer hits on it. populate()
 * fits the sprite into the element's rectangle, then takes one of three paths: nine slices, one
 * plain quad, or a partial fill drawn as a cropped bar or a radial fan. Geometry stays in the
 * element's own space until the matrix maps each corner as it is emitted. hit() works in that same
 * local space and cuts bar fills by the same fraction.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiMesh.h"

namespace rb {

namespace {

// The drawn rectangle: the element's, shrunk to the sprite's shape when
// the aspect is kept.
UiRect fitted(const UiRect& r, const Sprite* s, bool preserve) {
  // A missing sprite or an empty side keeps the full rectangle, which also avoids dividing by zero
  // below.
  if (!preserve || !s || s->width <= 0 || s->height <= 0 || r.width <= 0 || r.height <= 0) return r;
  const float want = static_cast<float>(s->width) / static_cast<float>(s->height);
  const float have = r.width / r.height;
  UiRect out = r;
  // A square sprite in a 200 x 100 element has want 1 and have 2, so it is drawn 100 wide and
  // moved in by 50.
  if (have > want) {
    out.width = r.height * want;
    out.x = r.x + (r.width - out.width) * 0.5f;
  } else {
    out.height = r.width / want;
    out.y = r.y + (r.height - out.height) * 0.5f;
  }
  return out;
}

// A point on the rectangle's outline in direction `angle` (radians, 0 up,
// clockwise) from its centre.
Vec2 outline_point(const UiRect& r, float angle) {
  const Vec2 c = r.center();
  const Vec2 d(std::sin(angle), std::cos(angle));
  const float hx = r.width * 0.5f, hy = r.height * 0.5f;
  // Distances along d to the side edges and to the top or bottom edge; the nearer one is the
  // outline. A direction almost parallel to an edge gets a huge distance, so the other axis
  // decides.
  const float tx = std::fabs(d.x) > 1e-6f ? hx / std::fabs(d.x) : 1e30f;
  const float ty = std::fabs(d.y) > 1e-6f ? hy / std::fabs(d.y) : 1e30f;
  return c + d * std::min(tx, ty);
}

}  // namespace

void Image::populate(UiMeshBuilder& out, const Affine2& m, float alpha) const {
  const RectTransform* rt = rect_transform();
  if (!rt) return;
  const Sprite* s = active_sprite().get();
  const std::shared_ptr<Texture> tex = s ? s->texture : nullptr;
  const Vec4 uv = s ? s->uv() : Vec4(0, 0, 1, 1);
  const Color c = drawn_color(alpha);
  const UiRect r = fitted(rt->rect(), s, preserve_aspect);
  auto emit = [&](UiRect q, Vec4 quv) {
    // Slices squeezed to nothing, such as the middle column when the borders fill the width, add
    // no quad.
    if (q.width <= 0 || q.height <= 0) return;
    out.quad(m.apply(q.min()), m.apply({q.x + q.width, q.y}), m.apply(q.max()), m.apply({q.x, q.y + q.height}),
             quv, c, tex);
  };
  // u and v at a point of the rectangle (v runs down in the texture).
  auto uv_at = [&](Vec2 p) {
    const float fx = r.width > 0 ? (p.x - r.x) / r.width : 0;
    const float fy = r.height > 0 ? (p.y - r.y) / r.height : 0;
    return Vec2(uv.x + (uv.z - uv.x) * fx, uv.w + (uv.y - uv.w) * fy);
  };

  if (type == ImageType::Sliced && s && s->border != Vec4(0)) {
    const float ppu = s->pixels_per_unit > 0 ? s->pixels_per_unit : 1;
    const float tw = static_cast<float>(s->width), th = static_cast<float>(s->height);
    // The border runs left, bottom, right, top in sprite pixels; 10 pixels at 2 pixels per unit
    // draw 5 units wide.
    float l = s->border.x / ppu, b = s->border.y / ppu, rr = s->border.z / ppu, t = s->border.w / ppu;
    // Borders wider than the element shrink in proportion.
    if (l + rr > r.width && l + rr > 0) { const float k = r.width / (l + rr); l *= k; rr *= k; }
    if (b + t > r.height && b + t > 0) { const float k = r.height / (b + t); b *= k; t *= k; }
    const float xs[4] = {r.x, r.x + l, r.x + r.width - rr, r.x + r.width};
    const float ys[4] = {r.y, r.y + b, r.y + r.height - t, r.y + r.height};
    const float du = uv.z - uv.x, dv = uv.w - uv.y;
    // Texture cuts use the unshrunk border, so borders of 30 and 10 squeezed to 15 and 5 in an
    // element 20 wide still show their whole artwork.
    const float us[4] = {uv.x, uv.x + du * s->border.x / tw, uv.z - du * s->border.z / tw, uv.z};
    // v from the bottom row up: v runs down.
    const float vs[4] = {uv.w, uv.w - dv * s->border.y / th, uv.y + dv * s->border.w / th, uv.y};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i)
        emit({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, {us[i], vs[j + 1], us[i + 1], vs[j]});
    return;
  }

  if (type != ImageType::Filled) {
    emit(r, uv);
    return;
  }
  const float f = std::clamp(fill_amount, 0.0f, 1.0f);
  if (f <= 0) return;
  if (fill_method == FillMethod::Horizontal || fill_method == FillMethod::Vertical) {
    UiRect q = r;
    if (fill_method == FillMethod::Horizontal) {
      q.width = r.width * f;
      // Origin 1 anchors the bar to the right: at 0.25, an element 200 wide starts its bar 150 in.
      if (fill_origin == 1) q.x = r.x + r.width - q.width;
    } else {
      q.height = r.height * f;
      if (fill_origin == 1) q.y = r.y + r.height - q.height;
    }
    // Crops the texture with the bar instead of squashing it.
    const Vec2 a = uv_at(q.min()), b = uv_at(q.max());
    emit(q, {a.x, b.y, b.x, a.y});
    return;
  }
  // Radial: a fan from the centre, starting at the origin side.
  const float origin = fill_origin == 1 ? kPi * 0.5f : fill_origin == 3 ? kPi * 1.5f : fill_origin == 2 ? 0.0f : kPi;
  // A negative sweep runs counter-clockwise from the same start.
  const float sweep = 2 * kPi * f * (fill_clockwise ? 1.0f : -1.0f);
  // A quarter fill gets 12 segments of 7.5 degrees; a tiny one still gets one.
  const int segments = std::max(1, static_cast<int>(std::ceil(48 * f)));
  const Vec2 centre = r.center();
  Vec2 prev = outline_point(r, origin);
  for (int i = 1; i <= segments; ++i) {
    const Vec2 next = outline_point(r, origin + sweep * static_cast<float>(i) / static_cast<float>(segments));
    out.triangle(m.apply(centre), m.apply(prev), m.apply(next), uv_at(centre), uv_at(prev), uv_at(next), c, tex);
    prev = next;
  }
}

bool Image::hit(Vec2 p) const {
  const RectTransform* rt = rect_transform();
  if (!rt) return false;
  const UiRect r = rt->rect();
  if (!r.contains(p)) return false;
  if (type != ImageType::Filled || fill_method == FillMethod::Radial360) return true;
  const float f = std::clamp(fill_amount, 0.0f, 1.0f);
  // With origin 1 the filled part is at the far end, so at 0.25 only the last quarter hits.
  if (fill_method == FillMethod::Horizontal)
    return fill_origin == 1 ? p.x >= r.x + r.width * (1 - f) : p.x <= r.x + r.width * f;
  return fill_origin == 1 ? p.y >= r.y + r.height * (1 - f) : p.y <= r.y + r.height * f;
}

}  // namespace rb
