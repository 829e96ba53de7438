#pragma once
// A tiny vector painter for the code-made icons: anti-aliased shapes given
// by their signed distance, composited in order onto a transparent square.
// Coordinates are fractions of the icon's side, x right and y down, so one
// drawing serves every pixel size.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Colour.h"
#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace content::icons {

class IconPainter {
 public:
  explicit IconPainter(int size);

  // Signed distance (negative inside) in icon units, and the box it can be
  // non-negative in; the colour may vary over the shape.
  using Distance = std::function<float(rb::Vec2)>;
  using Paint = std::function<rb::Color(rb::Vec2)>;
  void fill(rb::Vec2 lo, rb::Vec2 hi, const Distance& d, const Paint& paint);
  // Takes coverage away instead of painting (holes, crescents).
  void erase(rb::Vec2 lo, rb::Vec2 hi, const Distance& d);

  void circle(rb::Vec2 c, float r, rb::Color col);
  // A disc shaded from `top` to `bottom`.
  void disc(rb::Vec2 c, float r, rb::Color top, rb::Color bottom);
  // An outline `width` wide, centred on the circle of radius r; optionally
  // only the part whose angle (0 right, clockwise, degrees) is in [from, to].
  void ring(rb::Vec2 c, float r, float width, rb::Color col, float from = 0, float to = 360);
  void capsule(rb::Vec2 a, rb::Vec2 b, float radius, rb::Color col);
  void polygon(const std::vector<rb::Vec2>& points, rb::Color col);
  void rounded_rect(rb::Vec2 c, rb::Vec2 half, float radius, rb::Color col, float degrees = 0);
  void erase_circle(rb::Vec2 c, float r);

  std::shared_ptr<rb::Texture> finish(const char* name);

 private:
  template <class F>
  void cover(rb::Vec2 lo, rb::Vec2 hi, const Distance& d, F&& visit);
  int size_;
  std::vector<rb::Vec4> px_;  // straight alpha
};

// Distance helpers, shared by the shapes above and by icons that combine them.
float polygon_distance(const std::vector<rb::Vec2>& points, rb::Vec2 p);
// A rectangle of half size `half` with rounded corners, turned by `degrees`.
float box_distance(rb::Vec2 c, rb::Vec2 half, float radius, float degrees, rb::Vec2 p);

}  // namespace content::icons
