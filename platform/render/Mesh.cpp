/*
 * Holds a mesh's arrays and derives bounds, normals and a consistency report from them. Each
 * change of the arrays raises the version, while the id stays the same for the mesh's life and is
 * released with it. Bounds are lazy: new vertices only mark them dirty, and the next bounds() call
 * rescans unless fixed bounds are set.
 */
#include "platform/render/Mesh.h"

#include <sstream>

namespace rb {

Mesh::Mesh() : id_(next_resource_id()) {}
Mesh::~Mesh() { release_resource(id_); }

void Mesh::set_vertices(std::vector<Vec3> v) {
  vertices_ = std::move(v);
  bounds_dirty_ = true;
  touch();
}
void Mesh::set_normals(std::vector<Vec3> n) { normals_ = std::move(n); touch(); }
void Mesh::set_tangents(std::vector<Vec4> t) { tangents_ = std::move(t); touch(); }
void Mesh::set_colors(std::vector<Color> c) { colors_ = std::move(c); touch(); }
void Mesh::set_uv(std::vector<Vec2> uv) { uv_ = std::move(uv); touch(); }
void Mesh::set_triangles(std::vector<uint32_t> indices) { triangles_ = std::move(indices); touch(); }

void Mesh::clear() {
  vertices_.clear();
  normals_.clear();
  tangents_.clear();
  colors_.clear();
  uv_.clear();
  triangles_.clear();
  bounds_dirty_ = true;
  touch();
}

Bounds Mesh::bounds() const {
  if (fixed_bounds_) return bounds_;
  if (bounds_dirty_) {
    if (vertices_.empty()) {
      computed_bounds_ = {};
    } else {
      Vec3 lo = vertices_[0], hi = vertices_[0];
      for (const Vec3& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
      }
      computed_bounds_ = Bounds::from_min_max(lo, hi);
    }
    bounds_dirty_ = false;
  }
  return computed_bounds_;
}

void Mesh::set_bounds(const Bounds& b) {
  bounds_ = b;
  fixed_bounds_ = true;
}

// Drops fixed bounds as well, so the box follows the vertices again.
void Mesh::recalculate_bounds() {
  fixed_bounds_ = false;
  bounds_dirty_ = true;
}

void Mesh::recalculate_normals() {
  std::vector<Vec3> n(vertices_.size(), Vec3(0));
  for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    const uint32_t a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
    if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) continue;
    // Left unnormalised on purpose: the length is twice the triangle's area, so larger faces weigh
    // more in a shared vertex's normal.
    const Vec3 f = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    n[a] += f;
    n[b] += f;
    n[c] += f;
  }
  for (Vec3& v : n) {
    const float len = glm::length(v);
    // A vertex used by no triangle, or only by degenerate ones, sums to about zero, and dividing
    // by that length would give no usable direction.
    v = len > 1e-12f ? v / len : kVecUp;
  }
  set_normals(std::move(n));
}

std::string Mesh::validate() const {
  std::ostringstream why;
  const size_t n = vertices_.size();
  // tellp() stays 0 until something is written, so only the first mismatch is reported. A count of
  // 0 passes because the attribute is optional.
  auto check_count = [&](size_t count, const char* what) {
    if (count != 0 && count != n && why.tellp() == 0)
      why << count << " " << what << " for " << n << " vertices";
  };
  check_count(normals_.size(), "normals");
  check_count(tangents_.size(), "tangents");
  check_count(colors_.size(), "colours");
  check_count(uv_.size(), "texture coordinates");
  if (why.tellp() != 0) return why.str();
  if (triangles_.size() % 3 != 0) {
    why << triangles_.size() << " triangle indices is not a multiple of 3";
    return why.str();
  }
  for (size_t i = 0; i < triangles_.size(); ++i)
    if (triangles_[i] >= n) {
      why << "triangle index " << triangles_[i] << " at " << i << " is past the " << n << " vertices";
      return why.str();
    }
  for (size_t i = 0; i < n; ++i)
    if (!is_finite(vertices_[i])) {
      why << "vertex " << i << " is not finite";
      return why.str();
    }
  return {};
}

}  // namespace rb
