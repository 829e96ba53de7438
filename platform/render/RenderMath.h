#pragma once
// Geometry the drawing backend needs that does not touch GL: world boxes of
// meshes, view-frustum tests and the sun's shadow projection. Kept apart so
// it can be tested headless.
#include <array>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace rb {

struct Aabb {
  Vec3 lo{0}, hi{0};
  bool empty = true;
  void add(Vec3 p);
  void add(const Aabb& b);
  Aabb intersect(const Aabb& b) const;
  std::array<Vec3, 8> corners() const;
  Vec3 center() const { return (lo + hi) * 0.5f; }
};

// The box around `local` after `model` (a transform with any rotation and scale).
Aabb world_box(const Bounds& local, const Mat4& model);

// The six planes of a view-projection matrix (OpenGL clip space).
class Frustum {
 public:
  explicit Frustum(const Mat4& view_projection);
  bool intersects(const Aabb& b) const;
  // The world box of the frustum's corners, its far end cut at `max_depth`
  // (in NDC units of the matrix given; pass 1 for the whole frustum).
  static Aabb corners_box(const Mat4& view_projection, float max_ndc_depth = 1);

 private:
  std::array<Vec4, 6> planes_;
};

// A view matrix that looks along `direction` (left-handed, like cameras).
Mat4 look_along(Vec3 eye, Vec3 direction);

// The sun's view-projection for the shadow map: an orthographic box along
// `sun_direction` that covers `receivers` and reaches back far enough to
// take in every caster above them (`casters`). The box's footprint is
// snapped to whole shadow-map texels so shadows do not crawl when the
// camera moves. Identity when there is nothing to cover.
Mat4 fit_shadow_projection(Vec3 sun_direction, const Aabb& receivers, const Aabb& casters, int map_size);

}  // namespace rb
