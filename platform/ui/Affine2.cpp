#include "platform/ui/Affine2.h"

#include <cmath>

namespace rb {

Affine2 Affine2::inverse() const {
  const float det = determinant();
  // A collapsed element (scaled to zero) hits nothing: every point maps
  // far outside any rectangle, not onto its pivot.
  if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 1e30f, 1e30f};
  const float inv = 1.0f / det;
  Affine2 r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

Affine2 Affine2::rotation(float degrees) {
  const float r = degrees * kDeg2Rad;
  const float cs = std::cos(r), sn = std::sin(r);
  return {cs, sn, -sn, cs, 0, 0};
}

}  // namespace rb
