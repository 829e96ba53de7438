#pragma once
// Triangle meshes as plain data, shared between renderers through
// std::shared_ptr<Mesh>. Dynamic meshes are rewritten at run time through the
// setters; the renderer re-uploads a mesh whose version changed. A mesh whose
// data is inconsistent (index out of range, attribute counts that do not
// match the vertices, non-finite positions) is not drawn and logs one line.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Colour.h"
#include "platform/core/Math.h"
#include "platform/render/GpuResource.h"

namespace rb {

struct Bounds {
  Vec3 center{0};
  Vec3 size{0};
  Vec3 min() const { return center - size * 0.5f; }
  Vec3 max() const { return center + size * 0.5f; }
  static Bounds from_min_max(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, hi - lo}; }
};

class Mesh {
 public:
  Mesh();
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  std::string name;

  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<Vec3>& normals() const { return normals_; }
  const std::vector<Vec4>& tangents() const { return tangents_; }
  const std::vector<Color>& colors() const { return colors_; }
  const std::vector<Vec2>& uv() const { return uv_; }
  const std::vector<uint32_t>& triangles() const { return triangles_; }

  // Optional attributes may be left empty: normals then read as up, colours
  // as white, uv as zero.
  void set_vertices(std::vector<Vec3> v);
  void set_normals(std::vector<Vec3> n);
  void set_tangents(std::vector<Vec4> t);
  void set_colors(std::vector<Color> c);
  void set_uv(std::vector<Vec2> uv);
  void set_triangles(std::vector<uint32_t> indices);
  void clear();

  // Bounds follow the vertices unless fixed bounds were set (a mesh that is
  // rewritten every frame fixes them once instead of recomputing).
  Bounds bounds() const;
  void set_bounds(const Bounds& b);
  void recalculate_bounds();
  // Smooth normals from the triangles (flat look: give each face its own vertices).
  void recalculate_normals();

  // Meshes rewritten often are uploaded with a streaming hint.
  void mark_dynamic() { dynamic_ = true; }
  bool dynamic() const { return dynamic_; }

  // Empty when the data can be drawn, else what is wrong with it.
  std::string validate() const;

  ResourceId id() const { return id_; }
  uint32_t version() const { return version_; }

  // Procedural primitives, centred on the origin, flat-shaded (each face has
  // its own vertices), uv in [0, 1] per face. Round shapes stand along y.
  static std::shared_ptr<Mesh> box(Vec3 size = Vec3(1));
  // A box whose edges and corners are cut by `bevel` (clamped to a third of
  // the smallest side).
  static std::shared_ptr<Mesh> bevelled_box(Vec3 size = Vec3(1), float bevel = 0.1f);
  static std::shared_ptr<Mesh> cylinder(float radius = 0.5f, float height = 1, int segments = 16);
  // Base at y = -height/2, tip at +height/2.
  static std::shared_ptr<Mesh> cone(float radius = 0.5f, float height = 1, int segments = 16);
  static std::shared_ptr<Mesh> sphere(float radius = 0.5f, int segments = 16, int rings = 10);
  // Total height includes both caps (at least 2 * radius).
  static std::shared_ptr<Mesh> capsule(float radius = 0.5f, float height = 2, int segments = 16);
  // In the xz plane, facing up.
  static std::shared_ptr<Mesh> plane(Vec2 size = Vec2(10), int cells_x = 1, int cells_z = 1);

 private:
  void touch() { ++version_; }
  std::vector<Vec3> vertices_, normals_;
  std::vector<Vec4> tangents_;
  std::vector<Color> colors_;
  std::vector<Vec2> uv_;
  std::vector<uint32_t> triangles_;
  Bounds bounds_;
  bool fixed_bounds_ = false;
  mutable bool bounds_dirty_ = true;
  mutable Bounds computed_bounds_;
  bool dynamic_ = false;
  ResourceId id_;
  uint32_t version_ = 1;
};

}  // namespace rb
