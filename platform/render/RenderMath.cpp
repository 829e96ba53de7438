/*
 * Bounds, culling and shadow fitting on plain matrices and boxes. A box starts empty and grows by
 * add(); the empty flag, not the zero corners, says that it holds nothing, and the functions that
 * take boxes check it first. The shadow fit builds on look_along() and on boxes gathered in light
 * space.
 */
#include "platform/render/RenderMath.h"

#include <algorithm>
#include <cmath>

namespace rb {

void Aabb::add(Vec3 p) {
  if (empty) {
    lo = hi = p;
    empty = false;
  } else {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
}

void Aabb::add(const Aabb& b) {
  if (b.empty) return;
  add(b.lo);
  add(b.hi);
}

Aabb Aabb::intersect(const Aabb& b) const {
  Aabb out;
  if (empty || b.empty) return out;
  out.lo = glm::max(lo, b.lo);
  out.hi = glm::min(hi, b.hi);
  // Boxes that merely touch have lo equal to hi and still count as intersecting.
  out.empty = out.lo.x > out.hi.x || out.lo.y > out.hi.y || out.lo.z > out.hi.z;
  return out;
}

std::array<Vec3, 8> Aabb::corners() const {
  std::array<Vec3, 8> c;
  for (int i = 0; i < 8; ++i) c[i] = {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
  return c;
}

Aabb world_box(const Bounds& local, const Mat4& model) {
  // Centre plus the absolute-valued axes: exact for boxes, no corner loop.
  const Vec3 c = Vec3(model * Vec4(local.center, 1));
  const Vec3 e = local.size * 0.5f;
  Vec3 r(0);
  // A unit cube turned 45 degrees about y gets r.x = 0.707 * 0.5 + 0.707 * 0.5 = 0.707.
  for (int axis = 0; axis < 3; ++axis) r += glm::abs(Vec3(model[axis])) * e[axis];
  Aabb b;
  b.lo = c - r;
  b.hi = c + r;
  // A NaN or infinite transform yields an empty box, which Frustum::intersects() rejects.
  b.empty = !is_finite(c) || !is_finite(r);
  return b;
}

Frustum::Frustum(const Mat4& m) {
  const glm::mat4 t = glm::transpose(m);  // rows of m
  // A point is inside when -w <= x, y, z <= w in clip space; each sum or difference is one of
  // those tests. The planes stay unnormalized because only the sign is used.
  planes_ = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
}

// Conservative: a box outside the frustum can still pass if no single plane has it wholly behind.
bool Frustum::intersects(const Aabb& b) const {
  if (b.empty) return false;
  for (const Vec4& p : planes_) {
    // The box corner furthest along the plane's normal.
    const Vec3 v(p.x >= 0 ? b.hi.x : b.lo.x, p.y >= 0 ? b.hi.y : b.lo.y, p.z >= 0 ? b.hi.z : b.lo.z);
    if (p.x * v.x + p.y * v.y + p.z * v.z + p.w < 0) return false;
  }
  return true;
}

Aabb Frustum::corners_box(const Mat4& view_projection, float max_ndc_depth) {
  const Mat4 inv = glm::inverse(view_projection);
  Aabb out;
  for (int i = 0; i < 8; ++i) {
    const Vec4 ndc(i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? max_ndc_depth : -1.f, 1);
    Vec4 w = inv * ndc;
    // Such a corner lies at infinity and has no position to add.
    if (std::abs(w.w) < 1e-12f) continue;
    out.add(Vec3(w) / w.w);
  }
  return out;
}

Mat4 look_along(Vec3 eye, Vec3 direction) {
  Vec3 f = glm::length(direction) > 1e-9f ? glm::normalize(direction) : kVecForward;
  // Near the vertical, the world's up is almost parallel to f and the cross product would vanish.
  const Vec3 up = std::abs(f.y) > 0.99f ? kVecForward : kVecUp;
  const Vec3 r = glm::normalize(glm::cross(up, f));
  const Vec3 u = glm::cross(f, r);
  Mat4 v(1);
  for (int i = 0; i < 3; ++i) {
    v[i][0] = r[i];
    v[i][1] = u[i];
    v[i][2] = f[i];
  }
  v[3][0] = -glm::dot(r, eye);
  v[3][1] = -glm::dot(u, eye);
  v[3][2] = -glm::dot(f, eye);
  return v;
}

Mat4 fit_shadow_projection(Vec3 sun_direction, const Aabb& receivers, const Aabb& casters, int map_size) {
  if (receivers.empty) return Mat4(1);
  // Viewing from the origin keeps the texel grid fixed in the world while the sun's direction and
  // the footprint's size stay the same.
  const Mat4 view = look_along(Vec3(0), sun_direction);
  Aabb ls;  // the receivers in light space
  for (const Vec3& c : receivers.corners()) ls.add(Vec3(view * Vec4(c, 1)));
  float z_lo = ls.lo.z;
  if (!casters.empty)
    for (const Vec3& c : casters.corners()) z_lo = std::min(z_lo, Vec3(view * Vec4(c, 1)).z);
  z_lo -= 1.0f;
  const float z_hi = ls.hi.z + 1.0f;
  // A square footprint of whole texels.
  const float side = std::max({ls.hi.x - ls.lo.x, ls.hi.y - ls.lo.y, 1.0f}) * 1.02f;
  const float texel = side / static_cast<float>(std::max(map_size, 16));
  Vec2 mid((ls.lo.x + ls.hi.x) * 0.5f, (ls.lo.y + ls.hi.y) * 0.5f);
  // Moves the centre by less than a texel. Receivers 100 wide on a 2048 map give side 102 and
  // texel 0.0498, well within the margin of 1 per side.
  mid = glm::floor(mid / texel) * texel;
  const float h = side * 0.5f;
  Mat4 p(1);
  p[0][0] = 1 / h;
  p[1][1] = 1 / h;
  // Together with p[3][2] this maps z_lo to -1 and z_hi to 1.
  p[2][2] = 2 / (z_hi - z_lo);
  p[3][0] = -mid.x / h;
  p[3][1] = -mid.y / h;
  p[3][2] = -(z_hi + z_lo) / (z_hi - z_lo);
  return p * view;
}

}  // namespace rb
