// The procedural primitives. Triangles wind clockwise seen from their front,
// the normal being cross(b - a, c - a) in our left-handed world. Every face
// gets its own vertices, which gives the flat-shaded low-poly look.
#include <algorithm>
#include <cmath>

#include "platform/render/Mesh.h"

namespace rb {

namespace {

// Collects the triangles of one mesh. Each kept triangle adds three new vertices, so v, n, t and
// uv stay the same length and the indices simply count up. Shapes must be centred on the origin,
// because the outward directions are measured from there.
class FlatBuilder {
 public:
  // Winds the triangle so that it faces away from the shape's centre (all
  // primitives are convex), or along `outward` when given.
  void tri(Vec3 a, Vec3 b, Vec3 c, Vec2 ua, Vec2 ub, Vec2 uc, Vec3 outward) {
    Vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // len is twice the triangle's area. Dropping it here also keeps the division below, and the
    // tangent's normalize, away from zero.
    if (len < 1e-9f) return;  // degenerate (a lathe's pole)
    n /= len;
    if (glm::dot(n, outward) < 0) {
      // Swapping two corners reverses the winding. Their uvs must move with them, and n is negated
      // to match the new order.
      std::swap(b, c);
      std::swap(ub, uc);
      n = -n;
    }
    // Taken after the swap, so it follows the first edge as finally wound. It lies in the face and
    // is therefore perpendicular to n.
    const Vec3 t = glm::normalize(b - a);
    const uint32_t base = static_cast<uint32_t>(v.size());
    for (auto [p, uv] : {std::pair{a, ua}, std::pair{b, ub}, std::pair{c, uc}}) {
      v.push_back(p);
      // The local n and t and the loop's uv hide the members of the same names, hence the this->.
      this->n.push_back(n);
      this->t.push_back(Vec4(t, 1));
      this->uv.push_back(uv);
    }
    idx.insert(idx.end(), {base, base + 1, base + 2});
  }
  // Uses the centroid as the outward direction, which holds for a convex shape around the origin.
  void tri(Vec3 a, Vec3 b, Vec3 c, Vec2 ua = {0, 0}, Vec2 ub = {1, 0}, Vec2 uc = {0, 1}) {
    tri(a, b, c, ua, ub, uc, (a + b + c) / 3.0f);
  }
  // a b c d go round the quad.
  void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    // Both halves get the same outward direction, so they wind alike whichever way round the
    // caller listed the corners.
    const Vec3 out = (a + b + c + d) / 4.0f;
    tri(a, b, c, {0, 0}, {1, 0}, {1, 1}, out);
    tri(a, c, d, {0, 0}, {1, 1}, {0, 1}, out);
  }
  // Moves the lists into the mesh, so a builder is good for one mesh only.
  std::shared_ptr<Mesh> finish(const char* name) {
    auto m = std::make_shared<Mesh>();
    m->name = name;
    m->set_vertices(std::move(v));
    m->set_normals(std::move(n));
    m->set_tangents(std::move(t));
    m->set_uv(std::move(uv));
    m->set_triangles(std::move(idx));
    return m;
  }

 private:
  std::vector<Vec3> v, n;
  std::vector<Vec4> t;
  std::vector<Vec2> uv;
  std::vector<uint32_t> idx;
};

// Zero, negative, NaN and infinite sizes all take the fallback: a box of size (0, 2, 1) comes out
// as 1 by 2 by 1.
float positive(float x, float fallback) { return std::isfinite(x) && x > 0 ? x : fallback; }

// Turns a profile of (radius, y) points, bottom to top, about the y axis.
std::shared_ptr<Mesh> lathe(const std::vector<Vec2>& profile, int segments, const char* name) {
  segments = std::clamp(segments, 3, 256);
  FlatBuilder b;
  const float step = 2 * kPi / segments;
  // Writing i + 1 < size, not i < size - 1, keeps an empty profile from wrapping the unsigned
  // count.
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    const Vec2 p0 = profile[i], p1 = profile[i + 1];
    // v advances by profile point, not by distance: the four points of a cylinder give 0, 1/3, 2/3
    // and 1, however tall it is.
    const float v0 = static_cast<float>(i) / (profile.size() - 1), v1 = static_cast<float>(i + 1) / (profile.size() - 1);
    for (int s = 0; s < segments; ++s) {
      const float a0 = s * step, a1 = (s + 1) * step;
      // The last segment ends at u = 1 instead of returning to 0, which works because the seam's
      // vertices are not shared.
      const float u0 = static_cast<float>(s) / segments, u1 = static_cast<float>(s + 1) / segments;
      const Vec3 q00(p0.x * std::cos(a0), p0.y, p0.x * std::sin(a0));
      const Vec3 q01(p0.x * std::cos(a1), p0.y, p0.x * std::sin(a1));
      const Vec3 q10(p1.x * std::cos(a0), p1.y, p1.x * std::sin(a0));
      const Vec3 q11(p1.x * std::cos(a1), p1.y, p1.x * std::sin(a1));
      const Vec3 out = (q00 + q01 + q10 + q11) * 0.25f;
      // Where a band touches the axis, two of its corners coincide and one of these two triangles
      // has no area, so tri() drops it. A cylinder of 8 segments thus keeps 8 + 16 + 8 = 32
      // triangles.
      b.tri(q00, q01, q11, {u0, v0}, {u1, v0}, {u1, v1}, out);
      b.tri(q00, q11, q10, {u0, v0}, {u1, v1}, {u0, v1}, out);
    }
  }
  return b.finish(name);
}

}  // namespace

std::shared_ptr<Mesh> Mesh::box(Vec3 size) {
  return bevelled_box(size, 0.0f);
}

std::shared_ptr<Mesh> Mesh::bevelled_box(Vec3 size, float bevel) {
  const Vec3 h(positive(size.x, 1) * 0.5f, positive(size.y, 1) * 0.5f, positive(size.z, 1) * 0.5f);
  const float min_side = std::min({h.x, h.y, h.z}) * 2;
  // Capping the bevel at a third of the shortest side leaves every face a flat part. Size (1, 2,
  // 3) with bevel 0.9 gets bv = 0.333 and in = (0.167, 0.667, 1.167).
  const float bv = std::clamp(std::isfinite(bevel) ? bevel : 0.0f, 0.0f, min_side / 3);
  const Vec3 in = h - Vec3(bv);  // the inner box whose faces stay flat
  FlatBuilder b;
  // Six faces, inset by the bevel.
  for (int axis = 0; axis < 3; ++axis)
    for (float s : {-1.0f, 1.0f}) {
      // The other two axes in cyclic order: for axis 1 (y), u is 2 (z) and w is 0 (x).
      const int u = (axis + 1) % 3, w = (axis + 2) % 3;
      auto p = [&](float su, float sw) {
        Vec3 r;
        // Full extent along the face's own axis, inner extent along the other two. With no bevel
        // the two are equal and the faces meet at the edges.
        r[axis] = s * h[axis];
        r[u] = su * in[u];
        r[w] = sw * in[w];
        return r;
      };
      b.quad(p(-1, -1), p(1, -1), p(1, 1), p(-1, 1));
    }
  // Without a bevel the strips and corners would have no area. With one, the mesh has 12 + 24 + 8
  // = 44 triangles instead of 12.
  if (bv > 0) {
    // Twelve edge strips.
    for (int axis = 0; axis < 3; ++axis) {
      const int u = (axis + 1) % 3, w = (axis + 2) % 3;  // the strip runs along `axis`
      for (float su : {-1.0f, 1.0f})
        for (float sw : {-1.0f, 1.0f}) {
          // on_u picks the long side that lies on the u face, otherwise the one on the w face.
          // Both reuse the positions of the face corners, so no gap opens.
          auto p = [&](float sa, bool on_u) {
            Vec3 r;
            r[axis] = sa * in[axis];
            r[u] = su * (on_u ? h[u] : in[u]);
            r[w] = sw * (on_u ? in[w] : h[w]);
            return r;
          };
          b.quad(p(-1, true), p(1, true), p(1, false), p(-1, false));
        }
    }
    // Eight corner triangles.
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
          b.tri(Vec3(sx * h.x, sy * in.y, sz * in.z), Vec3(sx * in.x, sy * h.y, sz * in.z),
                Vec3(sx * in.x, sy * in.y, sz * h.z));
  }
  return b.finish(bv > 0 ? "Bevelled box" : "Box");
}

std::shared_ptr<Mesh> Mesh::cylinder(float radius, float height, int segments) {
  const float r = positive(radius, 0.5f), y = positive(height, 1) * 0.5f;
  // Starting and ending on the axis closes the shape: the first and last bands become the caps.
  return lathe({{0, -y}, {r, -y}, {r, y}, {0, y}}, segments, "Cylinder");
}

std::shared_ptr<Mesh> Mesh::cone(float radius, float height, int segments) {
  const float r = positive(radius, 0.5f), y = positive(height, 1) * 0.5f;
  return lathe({{0, -y}, {r, -y}, {0, y}}, segments, "Cone");
}

std::shared_ptr<Mesh> Mesh::sphere(float radius, int segments, int rings) {
  const float r = positive(radius, 0.5f);
  rings = std::clamp(rings, 2, 128);
  std::vector<Vec2> profile;
  for (int i = 0; i <= rings; ++i) {
    // Runs from the bottom pole to the top one. With rings = 2 the profile is (0, -r), (r, 0), (0,
    // r), a double cone.
    const float a = kPi * i / rings;
    profile.push_back({r * std::sin(a), -r * std::cos(a)});
  }
  // The sine of a rounded pi is not exactly 0. Setting the poles to 0 makes their corners
  // coincide, so the empty triangles are dropped at any radius.
  profile.front().x = profile.back().x = 0;
  return lathe(profile, segments, "Sphere");
}

std::shared_ptr<Mesh> Mesh::capsule(float radius, float height, int segments) {
  const float r = positive(radius, 0.5f);
  // height includes both caps and is raised to at least 2r. Radius 0.5 and height 2 give half =
  // 0.5; height 0.6 gives 0, which is a sphere.
  const float half = std::max(positive(height, 2 * r), 2 * r) * 0.5f - r;  // half the straight part
  constexpr int cap_rings = 4;
  std::vector<Vec2> profile;
  for (int i = 0; i <= cap_rings; ++i) {
    const float a = 0.5f * kPi * i / cap_rings;
    profile.push_back({r * std::sin(a), -half - r * std::cos(a)});
  }
  // Starts at the upper rim, so the band between the two loops' points forms the straight side.
  for (int i = 0; i <= cap_rings; ++i) {
    const float a = 0.5f * kPi * i / cap_rings;
    profile.push_back({r * std::cos(a), half + r * std::sin(a)});
  }
  profile.front().x = profile.back().x = 0;
  return lathe(profile, segments, "Capsule");
}

// size.y is the extent along z. Neighbouring cells share vertices here, unlike in the other
// primitives, since the normal is the same everywhere.
std::shared_ptr<Mesh> Mesh::plane(Vec2 size, int cells_x, int cells_z) {
  const float sx = positive(size.x, 10), sz = positive(size.y, 10);
  cells_x = std::clamp(cells_x, 1, 512);
  cells_z = std::clamp(cells_z, 1, 512);
  std::vector<Vec3> v, n;
  std::vector<Vec4> t;
  std::vector<Vec2> uv;
  std::vector<uint32_t> idx;
  for (int j = 0; j <= cells_z; ++j)
    for (int i = 0; i <= cells_x; ++i) {
      const float u = static_cast<float>(i) / cells_x, w = static_cast<float>(j) / cells_z;
      v.push_back({(u - 0.5f) * sx, 0, (w - 0.5f) * sz});
      n.push_back(kVecUp);
      t.push_back({1, 0, 0, 1});
      uv.push_back({u, w});
    }
  const uint32_t row = static_cast<uint32_t>(cells_x + 1);
  for (int j = 0; j < cells_z; ++j)
    for (int i = 0; i < cells_x; ++i) {
      // With 2 by 1 cells a row has 3 vertices, so the second cell has a = 1, b = 2, c = 4, d = 5.
      const uint32_t a = j * row + i, b = a + 1, c = a + row, d = c + 1;
      // Seen from above: a (-x,-z), c (-x,+z), d (+x,+z) runs clockwise.
      idx.insert(idx.end(), {a, c, d, a, d, b});
    }
  auto m = std::make_shared<Mesh>();
  m->name = "Plane";
  m->set_vertices(std::move(v));
  m->set_normals(std::move(n));
  m->set_tangents(std::move(t));
  m->set_uv(std::move(uv));
  m->set_triangles(std::move(idx));
  return m;
}

}  // namespace rb
