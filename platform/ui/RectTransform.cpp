/*
 * Turns anchors, pivot, size and the transform's local position into rectangles and matrices.
 * Sizes resolve upward: a rectangle asks its parent's for its size until it reaches one whose
 * direct parent has no RectTransform. Placement chains the same way, from own space through each
 * parent to the canvas, and the canvas then maps to pixels. Nothing is cached here, so each query
 * climbs the tree again and sees the current fields.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace rb {

namespace {

// Own size for a parent rectangle of `parent_size`.
Vec2 own_size(const RectTransform& r, Vec2 parent_size) {
  // With anchors 0 and 1 in a parent 200 wide, a size_delta of -20 gives 180; with both anchors
  // equal, size_delta is the size itself.
  return (r.anchor_max - r.anchor_min) * parent_size + r.size_delta;
}

}  // namespace

Vec2 RectTransform::anchored_position() const { return Vec2(transform().local_position()); }

void RectTransform::set_anchored_position(Vec2 p) {
  // The depth is kept, as only x and y belong to the anchored position.
  const Vec3 cur = transform().local_position();
  transform().set_local_position(Vec3(p, cur.z));
}

void RectTransform::stretch(float inset) {
  anchor_min = Vec2(0);
  anchor_max = Vec2(1);
  size_delta = Vec2(-2 * inset);
  set_anchored_position(Vec2(0));
}

Vec2 RectTransform::offset_min() const { return anchored_position() - size_delta * pivot; }
Vec2 RectTransform::offset_max() const { return anchored_position() + size_delta * (Vec2(1) - pivot); }

void RectTransform::set_offsets(Vec2 omin, Vec2 omax) {
  // The size must be set first because the pivot's place depends on it: offsets 10 and 60 with
  // pivot 0.5 give size 50 and position 35.
  size_delta = omax - omin;
  set_anchored_position(omin + size_delta * pivot);
}

RectTransform* RectTransform::parent_rect() const {
  Transform* p = transform().parent();
  return p ? p->game_object().get_component<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const { return game_object().get_component_in_parent<Canvas>(); }

void RectTransform::set_size(Vec2 size) {
  Vec2 parent_size(0);
  if (RectTransform* p = parent_rect()) parent_size = p->rect().size();
  // Inverse of own_size: to be 150 wide in a parent of 200 with anchors 0 and 1, size_delta
  // becomes -50. Without a parent rectangle the anchors add nothing.
  size_delta = size - (anchor_max - anchor_min) * parent_size;
}

UiRect RectTransform::rect_in(const UiRect& parent) const {
  const Vec2 size = own_size(*this, parent.size());
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

UiRect RectTransform::rect() const {
  Vec2 size;
  if (RectTransform* p = parent_rect()) {
    size = own_size(*this, p->rect().size());
  } else if (Canvas* c = game_object().get_component<Canvas>()) {
    // A root that holds the canvas takes the canvas's size, and its own size_delta is ignored.
    size = c->canvas_rect().size();
  } else {
    size = size_delta;
  }
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Affine2 RectTransform::local_to_parent(const UiRect& parent) const {
  const Vec2 amin = parent.min() + anchor_min * parent.size();
  const Vec2 amax = parent.min() + anchor_max * parent.size();
  // The pivot's reference point lies between the anchors at the pivot's fraction. In a parent
  // spanning -100 to 100, anchors 0.25 and 0.75 fall at -50 and 50; pivot 0.5 gives 0, and an
  // anchored position of 10 puts the pivot at 10.
  const Vec2 pivot_pos = amin + (amax - amin) * pivot + anchored_position();
  const Vec3 s = transform().local_scale();
  const float rz = transform().local_euler_angles().z;
  Affine2 m = Affine2::translation(pivot_pos);
  if (rz != 0) m = m * Affine2::rotation(rz);
  // Scale applies first, then rotation, then the move. Own space has its origin at the pivot, so
  // both turn and scale around it.
  return m * Affine2::scaling(Vec2(s.x, s.y));
}

Affine2 RectTransform::local_to_canvas() const {
  if (RectTransform* p = parent_rect()) return p->local_to_canvas() * local_to_parent(p->rect());
  // A root: canvas space has its origin at the rectangle's lower-left corner.
  const UiRect r = rect();
  return Affine2::translation(-r.min());
}

Affine2 RectTransform::local_to_screen() const {
  Canvas* c = canvas();
  const Affine2 to_canvas = local_to_canvas();
  return c ? c->canvas_to_screen() * to_canvas : to_canvas;
}

Vec2 RectTransform::screen_position() const {
  Canvas* c = canvas();
  if (c && c->render_mode == CanvasRenderMode::WorldSpace) {
    const Vec2 plane = c->canvas_to_screen().apply(local_to_canvas().apply(Vec2(0)));
    const Vec3 world = c->transform().transform_point(Vec3(plane, 0));
    if (Camera* cam = Camera::main()) {
      // The camera's y is flipped here so that the result counts up from the bottom edge.
      const Vec3 p = cam->world_to_screen_point(world);
      return {p.x, Input::screen_size().y - p.y};
    }
    return plane;
  }
  return local_to_screen().apply(Vec2(0));
}

void RectTransform::set_screen_position(Vec2 pixels) {
  // Solve for the anchored position that puts the pivot at `pixels`: the
  // pivot moves one to one with the anchored position in the parent's space.
  Affine2 parent_to_screen;
  if (RectTransform* p = parent_rect()) {
    parent_to_screen = p->local_to_screen();
  } else {
    return;  // a root's placement is its canvas's
  }
  // Both points go through the same inverse, so their difference is the pivot's movement in the
  // parent's space and the anchors need not be worked out.
  const Vec2 in_parent = parent_to_screen.inverse().apply(pixels);
  const Vec2 now = parent_to_screen.inverse().apply(screen_position());
  set_anchored_position(anchored_position() + (in_parent - now));
}

UiRect RectTransform::screen_rect() const {
  const Affine2 m = local_to_screen();
  const UiRect r = rect();
  // All four corners are needed, since under rotation any of them can be the extreme one.
  const Vec2 c[4] = {m.apply(r.min()), m.apply({r.x + r.width, r.y}), m.apply(r.max()), m.apply({r.x, r.y + r.height})};
  Vec2 lo = c[0], hi = c[0];
  for (const Vec2& p : c) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::contains_screen_point(Vec2 pixels) const {
  // The point is taken into own space, so a rotated element is tested against its real shape and
  // not its screen bounds.
  return rect().contains(local_to_screen().inverse().apply(pixels));
}

}  // namespace rb
