#pragma once
// The base of everything drawn in an interface: a colour and whether the
// element takes pointer events (raycast target). Graphics draw through the
// canvas they are under; without one they draw nothing.
#include "platform/anim/Tintable.h"
#include "platform/core/Colour.h"
#include "platform/core/Component.h"
#include "platform/ui/Affine2.h"

namespace rb {

class RectTransform;
class UiMeshBuilder;

class Graphic : public Component, public Tintable {
 public:
  Color color = Color::white();
  bool raycast_target = true;
  // The look a button or slider puts on its target graphic, multiplied
  // with the colour, so the content's own colour is kept.
  Color state_tint = Color::white();

  // The colour drawn: colour times state tint, alpha times `alpha`.
  Color drawn_color(float alpha) const;

  Color tint() const override { return color; }
  void set_tint(const Color& c) override { color = c; }

  RectTransform* rect_transform() const;
  // Adds this graphic's quads; `to_screen` maps its own space to pixels and
  // `alpha` is the product of the canvas groups above it.
  virtual void populate(UiMeshBuilder& out, const Affine2& to_screen, float alpha) const = 0;
  // Whether a screen point over the rectangle should hit (filled images
  // hit only their visible part).
  virtual bool hit(Vec2 local_point) const;
};

}  // namespace rb
