#pragma once
// An interface element's rectangle inside its parent's rectangle.
//
// Units are canvas units (the 1280 x 720 reference of a screen canvas), with
// y up. Anchors are fractions of the parent rectangle; the pivot is a
// fraction of this one. The anchored position - the pivot's offset from the
// anchors' reference point - is the transform's local position (x, y), so
// animators and game code move elements through the transform; the local
// scale and the rotation about z apply around the pivot.
//
// Screen positions are pixels with the origin at the lower-left corner and y
// up (the pointer event data uses the same space).
#include "platform/core/Component.h"
#include "platform/ui/Affine2.h"

namespace rb {

class Canvas;

class RectTransform : public Component {
 public:
  Vec2 anchor_min{0.5f};
  Vec2 anchor_max{0.5f};
  Vec2 pivot{0.5f};
  Vec2 size_delta{100, 100};  // size minus the anchors' span

  Vec2 anchored_position() const;
  void set_anchored_position(Vec2 p);
  // Both anchors at `a`.
  void set_anchor(Vec2 a) { anchor_min = anchor_max = a; }
  // Fill the parent, inset by `inset` on every side.
  void stretch(float inset = 0);
  // Corners' offsets from the anchors (lower-left and upper-right).
  Vec2 offset_min() const;
  Vec2 offset_max() const;
  void set_offsets(Vec2 offset_min, Vec2 offset_max);
  // Sets size_delta so that the rectangle has this size in canvas units.
  void set_size(Vec2 size);

  // The rectangle in its own space (relative to the pivot), canvas units.
  UiRect rect() const;
  // Own space to canvas space, and canvas space to screen pixels.
  Affine2 local_to_canvas() const;
  Affine2 local_to_screen() const;

  // Screen-space canvases; world-space ones give their projection through
  // the main camera when the renderer is present, else canvas units.
  Vec2 screen_position() const;           // the pivot
  void set_screen_position(Vec2 pixels);  // moves the pivot there
  UiRect screen_rect() const;             // bounds of the four corners
  bool contains_screen_point(Vec2 pixels) const;

  Canvas* canvas() const;  // the nearest canvas above, or on this object
  RectTransform* parent_rect() const;

  // For walkers that carry the parent's rectangle down the tree: this
  // rectangle, and its placement in the parent's space (anchors, anchored
  // position, rotation, scale), for a parent rectangle `parent`.
  UiRect rect_in(const UiRect& parent) const;
  Affine2 local_to_parent(const UiRect& parent) const;
};

}  // namespace rb
