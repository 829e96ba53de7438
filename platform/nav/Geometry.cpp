#include "platform/nav/Geometry.h"

#include <array>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace rb::nav {

namespace {

// The six faces of a box whose corner i has x, y, z set by bits 0, 1, 2.
constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};

void add_box(const std::array<Vec3, 8>& corners, bool walkable, BuildInput& out) {
  Vec3 centre(0);
  for (const Vec3& c : corners) centre += c * 0.125f;
  const int base = static_cast<int>(out.vertices.size() / 3);
  for (const Vec3& c : corners) {
    out.vertices.insert(out.vertices.end(), {c.x, c.y, c.z});
    out.min = glm::min(out.min, c);
    out.max = glm::max(out.max, c);
  }
  for (const auto& f : kFaces) {
    const Vec3 face = (corners[f[0]] + corners[f[1]] + corners[f[2]] + corners[f[3]]) * 0.25f;
    for (int half = 0; half < 2; ++half) {
      int a = f[0], b = f[1 + half], c = f[2 + half];
      // Recast takes (b - a) x (c - a) as the face's outward normal.
      if (glm::dot(glm::cross(corners[b] - corners[a], corners[c] - corners[a]), face - centre) < 0) std::swap(b, c);
      out.triangles.insert(out.triangles.end(), {base + a, base + b, base + c});
      out.walkable.push_back(walkable ? 1 : 0);
    }
  }
}

std::array<Vec3, 8> box_corners(Vec3 lo, Vec3 hi) {
  std::array<Vec3, 8> c;
  for (int i = 0; i < 8; ++i) c[i] = Vec3(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
  return c;
}

}  // namespace

void collect_geometry(const NavBakeSettings& s, BuildInput& out) {
  out = BuildInput{};
  constexpr float inf = std::numeric_limits<float>::infinity();
  out.min = Vec3(inf);
  out.max = Vec3(-inf);
  for (Collider* c : GameObject::find_objects_of_type<Collider>()) {
    if (!c->is_active_and_enabled() || c->is_trigger() || c->attached_rigidbody()) continue;
    const int layer = c->game_object().layer();
    if ((s.layer_mask & Layers::mask(layer)) == 0) continue;
    const bool walkable = layer != Layers::kWall;
    if (c->shape() == ColliderShape::Box) {
      // Rotated and scaled exactly: walls may stand at any angle.
      const auto& box = static_cast<const BoxCollider&>(*c);
      const Vec3 half = box.size() * 0.5f;
      std::array<Vec3, 8> corners = box_corners(box.centre() - half, box.centre() + half);
      for (Vec3& p : corners) p = c->transform().transform_point(p);
      add_box(corners, walkable, out);
    } else {
      const WorldBox b = c->bounds();
      if (b.size() == Vec3(0)) continue;
      add_box(box_corners(b.min, b.max), walkable, out);
    }
  }
  if (s.ground_max.x > s.ground_min.x && s.ground_max.y > s.ground_min.y) {
    // A thin slab rather than a quad, so it rasterises like any collider.
    const Vec3 lo(s.ground_min.x, s.ground_y - 0.1f, s.ground_min.y);
    const Vec3 hi(s.ground_max.x, s.ground_y, s.ground_max.y);
    add_box(box_corners(lo, hi), true, out);
  }
  if (out.vertices.empty()) out.min = out.max = Vec3(0);
}

}  // namespace rb::nav
