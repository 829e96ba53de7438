/*
 * Collects shapes in a float buffer and turns it into an 8-bit texture at the end. Each shape
 * method works out a bounding box and a signed distance and passes them to fill() or erase(); both
 * go through cover(), which turns the distance into coverage for each pixel. Shapes are composited
 * at once, in the order of the calls, so an erase affects only what was painted before it, and
 * finish() belongs after the last shape.
 */
#include "content/icons/IconPainter.h"

#include <algorithm>
#include <cmath>

namespace content::icons {

using rb::Color;
using rb::Vec2;
using rb::Vec4;

// `size_` is declared before `px_`, so it is set first and the buffer uses the clamped size; a
// size of 0 gives a single pixel.
IconPainter::IconPainter(int size) : size_(std::max(1, size)), px_(static_cast<size_t>(size_ * size_), Vec4(0)) {}

// Visits every pixel the shape `d` covers inside [lo, hi], with its coverage
// (one pixel of soft edge) and its centre in unit coordinates.
template <class F>
void IconPainter::cover(Vec2 lo, Vec2 hi, const Distance& d, F&& visit) {
  const float n = static_cast<float>(size_);
  const float aa = 1.0f / n;
  const int x0 = std::max(0, static_cast<int>(std::floor((lo.x - aa) * n)));
  const int y0 = std::max(0, static_cast<int>(std::floor((lo.y - aa) * n)));
  const int x1 = std::min(size_ - 1, static_cast<int>(std::ceil((hi.x + aa) * n)));
  const int y1 = std::min(size_ - 1, static_cast<int>(std::ceil((hi.y + aa) * n)));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const Vec2 p((static_cast<float>(x) + 0.5f) / n, (static_cast<float>(y) + 0.5f) / n);
      // Dividing by `aa` turns the distance into pixels: at size 64, 1/128 inside the edge is full
      // coverage, the edge itself is half.
      const float amount = std::clamp(0.5f - d(p) / aa, 0.0f, 1.0f);
      if (amount > 0) visit(px_[static_cast<size_t>(y * size_ + x)], amount, p);
    }
}

void IconPainter::fill(Vec2 lo, Vec2 hi, const Distance& d, const Paint& paint) {
  cover(lo, hi, d, [&](Vec4& dst, float amount, Vec2 p) {
    const Color c = paint(p);
    const float sa = c.a * amount;
    const float out_a = sa + dst.w * (1 - sa);
    // A clear source over an empty pixel would make the next step divide by zero.
    if (out_a <= 0) return;
    const Vec4 src(c.r, c.g, c.b, 0);
    // Colours are weighted by their alpha and divided by the total, so soft edges over empty
    // pixels do not darken. Alpha 0.5 over 0.5 gives 0.75, two thirds of it from the source.
    const Vec4 mixed = (src * sa + Vec4(dst.x, dst.y, dst.z, 0) * dst.w * (1 - sa)) / out_a;
    dst = Vec4(mixed.x, mixed.y, mixed.z, out_a);
  });
}

void IconPainter::erase(Vec2 lo, Vec2 hi, const Distance& d) {
  // Only alpha shrinks; the colour left behind counts in a later fill() only as far as alpha
  // remains.
  cover(lo, hi, d, [](Vec4& dst, float amount, Vec2) { dst.w *= 1 - amount; });
}

void IconPainter::circle(Vec2 c, float r, Color col) {
  fill(c - Vec2(r), c + Vec2(r), [=](Vec2 p) { return glm::length(p - c) - r; }, [=](Vec2) { return col; });
}

void IconPainter::disc(Vec2 c, float r, Color top, Color bottom) {
  fill(c - Vec2(r), c + Vec2(r), [=](Vec2 p) { return glm::length(p - c) - r; },
       [=](Vec2 p) { return rb::color_lerp(top, bottom, (p.y - (c.y - r)) / (2 * r)); });
}

void IconPainter::ring(Vec2 c, float r, float width, Color col, float from, float to) {
  const float half = width * 0.5f;
  const bool whole = to - from >= 360;
  const float a0 = from * rb::kDeg2Rad, a1 = to * rb::kDeg2Rad;
  const Vec2 e0 = c + Vec2(std::cos(a0), std::sin(a0)) * r, e1 = c + Vec2(std::cos(a1), std::sin(a1)) * r;
  fill(c - Vec2(r + half), c + Vec2(r + half),
       [=](Vec2 p) {
         const float band = std::fabs(glm::length(p - c) - r) - half;
         if (whole) return band;
         // atan2 gives -180 to 180, so the angle is moved into the turn that starts at `from`. For
         // an arc from -90 to 100, -120 becomes 240 and is rightly outside.
         float ang = std::atan2(p.y - c.y, p.x - c.x) * rb::kRad2Deg;
         while (ang < from) ang += 360;
         while (ang >= from + 360) ang -= 360;
         if (ang <= to) return band;
         // Outside the arc: round caps at its two ends.
         return std::min(glm::length(p - e0), glm::length(p - e1)) - half;
       },
       [=](Vec2) { return col; });
}

void IconPainter::capsule(Vec2 a, Vec2 b, float radius, Color col) {
  const Vec2 lo = glm::min(a, b) - Vec2(radius), hi = glm::max(a, b) + Vec2(radius);
  fill(lo, hi,
       [=](Vec2 p) {
         const Vec2 ab = b - a;
         const float len2 = glm::dot(ab, ab);
         // The nearest point is held between the two ends; when a and b coincide, t is 0 and the
         // capsule is a disc.
         const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
         return glm::length(p - (a + ab * t)) - radius;
       },
       [=](Vec2) { return col; });
}

float polygon_distance(const std::vector<Vec2>& pts, Vec2 p) {
  float best = 1e9f;
  bool inside = false;
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    const Vec2 a = pts[j], b = pts[i];
    const Vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    best = std::min(best, glm::length(p - (a + ab * t)));
    // Even-odd test: each edge crossed to the right of p flips `inside`, so concave outlines and
    // either winding work. Level edges fail the first comparison, which also keeps the division
    // from meeting zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x)) inside = !inside;
  }
  return inside ? -best : best;
}

void IconPainter::polygon(const std::vector<Vec2>& pts, Color col) {
  if (pts.size() < 3) return;
  Vec2 lo = pts[0], hi = pts[0];
  for (const Vec2& q : pts) {
    lo = glm::min(lo, q);
    hi = glm::max(hi, q);
  }
  fill(lo, hi, [pts](Vec2 p) { return polygon_distance(pts, p); }, [=](Vec2) { return col; });
}

float box_distance(Vec2 c, Vec2 half, float radius, float degrees, Vec2 p) {
  const float a = degrees * rb::kDeg2Rad;
  const float cs = std::cos(a), sn = std::sin(a);
  const Vec2 d = p - c;
  const Vec2 local(d.x * cs + d.y * sn, -d.x * sn + d.y * cs);
  // The box is shrunk by the radius here and grown by it again below, which rounds the corners
  // while `half` stays the full outer size.
  const Vec2 q = glm::abs(local) - half + Vec2(radius);
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

void IconPainter::rounded_rect(Vec2 c, Vec2 half, float radius, Color col, float degrees) {
  const float reach = glm::length(half);
  fill(c - Vec2(reach), c + Vec2(reach), [=](Vec2 p) { return box_distance(c, half, radius, degrees, p); },
       [=](Vec2) { return col; });
}

void IconPainter::erase_circle(Vec2 c, float r) {
  erase(c - Vec2(r), c + Vec2(r), [=](Vec2 p) { return glm::length(p - c) - r; });
}

std::shared_ptr<rb::Texture> IconPainter::finish(const char* name) {
  auto tex = rb::Texture::make(size_, size_, Color::clear());
  uint8_t* out = tex->data();
  for (size_t i = 0; i < px_.size(); ++i) {
    const Vec4& v = px_[i];
    for (int k = 0; k < 4; ++k)
      out[i * 4 + static_cast<size_t>(k)] = static_cast<uint8_t>(std::clamp(v[k], 0.0f, 1.0f) * 255.0f + 0.5f);
  }
  // The bytes were written straight through data(), so the change has to be reported by hand.
  tex->mark_changed();
  tex->name = name;
  tex->wrap = rb::TextureWrap::Clamp;
  tex->filter = rb::TextureFilter::Linear;
  tex->mipmaps = true;  // icons are drawn smaller than they are made
  return tex;
}

}  // namespace content::icons
