#include "platform/nav/recast/TileCheck.h"

#include <DetourNavMesh.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace rb::nav {

namespace {

constexpr uint64_t align4(uint64_t n) { return (n + 3) & ~uint64_t{3}; }
constexpr int kMaxCount = 1 << 22;

template <class T>
T read_at(const std::vector<unsigned char>& data, uint64_t offset) {
  T v;
  std::memcpy(&v, data.data() + offset, sizeof(T));
  return v;
}

bool counts_sound(const dtMeshHeader& h) {
  for (int n : {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount, h.detailTriCount,
                h.bvNodeCount, h.offMeshConCount})
    if (n < 0 || n > kMaxCount) return false;
  for (float f : {h.walkableHeight, h.walkableRadius, h.walkableClimb, h.bmin[0], h.bmin[1], h.bmin[2], h.bmax[0],
                  h.bmax[1], h.bmax[2], h.bvQuantFactor})
    if (!std::isfinite(f)) return false;
  // The tile's size divides every position Detour places on it.
  if (!(h.bmin[0] < h.bmax[0] && h.bmin[1] <= h.bmax[1] && h.bmin[2] < h.bmax[2]) || h.walkableHeight < 0 ||
      h.walkableRadius < 0 || h.walkableClimb < 0 || !(h.bvQuantFactor > 0))
    return false;
  // One tile at the origin of ground polygons, each with its detail mesh, no
  // off-mesh links.
  return h.x == 0 && h.y == 0 && h.layer == 0 && h.polyCount > 0 && h.detailMeshCount == h.polyCount &&
         h.offMeshConCount == 0 && h.bvNodeCount <= 2 * h.polyCount;
}

// Every vertex of a section finite and inside the tile's box (with a margin
// for rounding: the detail mesh's heights are sampled, not clamped).
bool vertices_inside(const std::vector<unsigned char>& data, uint64_t offset, int count, const dtMeshHeader& h) {
  float margin[3];
  for (int k = 0; k < 3; ++k) margin[k] = 1e-3f * (h.bmax[k] - h.bmin[k]) + 1e-3f;
  for (int i = 0; i < count; ++i) {
    float v[3];
    std::memcpy(v, data.data() + offset + sizeof v * uint64_t(i), sizeof v);
    for (int k = 0; k < 3; ++k)
      if (!std::isfinite(v[k]) || v[k] < h.bmin[k] - margin[k] || v[k] > h.bmax[k] + margin[k]) return false;
  }
  return true;
}

// The polygons' shapes and how they join, once their indices are known to
// be in range. Walking the mesh (a ray cast, a path straightened) goes from
// polygon to polygon through the shared edges and assumes each polygon is
// convex and wound as Recast winds it, and that a neighbour across an edge
// has that edge back: otherwise a walk can go back and forth for ever.
bool shapes_sound(const std::vector<unsigned char>& data, uint64_t verts, uint64_t polys, const dtMeshHeader& h) {
  std::vector<dtPoly> all(static_cast<size_t>(h.polyCount));
  for (int i = 0; i < h.polyCount; ++i) all[size_t(i)] = read_at<dtPoly>(data, polys + sizeof(dtPoly) * uint64_t(i));
  const auto vertex = [&](unsigned short v) { return read_at<std::array<float, 3>>(data, verts + 12 * uint64_t(v)); };
  for (int i = 0; i < h.polyCount; ++i) {
    const dtPoly& p = all[size_t(i)];
    const int n = p.vertCount;
    double area = 0;
    for (int j = 0; j < n; ++j) {
      const auto a = vertex(p.verts[j]), b = vertex(p.verts[(j + 1) % n]), c = vertex(p.verts[(j + 2) % n]);
      // Seen from above (x, z), every corner turns the same way.
      const double turn = double(b[0] - a[0]) * (c[2] - b[2]) - double(b[2] - a[2]) * (c[0] - b[0]);
      if (turn > 0) return false;
      area += turn;
    }
    if (!(area < 0)) return false;
    for (int j = 0; j < n; ++j) {
      const unsigned short nei = p.neis[j];
      if (nei == 0 || (nei & DT_EXT_LINK)) continue;
      if (nei - 1 == i) return false;
      const dtPoly& q = all[size_t(nei - 1)];
      const unsigned short a = p.verts[j], b = p.verts[(j + 1) % n];
      bool back = false;
      for (int k = 0; k < q.vertCount && !back; ++k)
        back = q.verts[k] == b && q.verts[(k + 1) % q.vertCount] == a && q.neis[k] == i + 1;
      if (!back) return false;
    }
  }
  return true;
}

}  // namespace

bool tile_is_sound(const std::vector<unsigned char>& data, std::string& error) {
  error = "its counts and indices do not fit together";
  const uint64_t header_size = align4(sizeof(dtMeshHeader));
  if (data.size() < header_size) return false;
  const auto h = read_at<dtMeshHeader>(data, 0);
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION || !counts_sound(h)) return false;

  // The sections in the order Detour lays them out.
  const uint64_t verts = header_size;
  const uint64_t polys = verts + align4(sizeof(float) * 3 * uint64_t(h.vertCount));
  const uint64_t links = polys + align4(sizeof(dtPoly) * uint64_t(h.polyCount));
  const uint64_t details = links + align4(sizeof(dtLink) * uint64_t(h.maxLinkCount));
  const uint64_t detail_verts = details + align4(sizeof(dtPolyDetail) * uint64_t(h.detailMeshCount));
  const uint64_t detail_tris = detail_verts + align4(sizeof(float) * 3 * uint64_t(h.detailVertCount));
  const uint64_t bv = detail_tris + align4(4 * uint64_t(h.detailTriCount));
  const uint64_t end = bv + align4(sizeof(dtBVNode) * uint64_t(h.bvNodeCount));
  if (end != data.size()) return false;
  if (!vertices_inside(data, verts, h.vertCount, h) || !vertices_inside(data, detail_verts, h.detailVertCount, h)) {
    error = "a vertex lies outside the tile";
    return false;
  }

  for (int i = 0; i < h.polyCount; ++i) {
    const auto p = read_at<dtPoly>(data, polys + sizeof(dtPoly) * uint64_t(i));
    if (p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON || p.getType() != DT_POLYTYPE_GROUND) return false;
    for (int j = 0; j < p.vertCount; ++j) {
      if (p.verts[j] >= h.vertCount) return false;
      const unsigned short n = p.neis[j];
      if (!(n & DT_EXT_LINK) && n > h.polyCount) return false;
    }
    const auto d = read_at<dtPolyDetail>(data, details + sizeof(dtPolyDetail) * uint64_t(i));
    // Detour takes a polygon's height from its detail triangles: it needs one.
    if (d.triCount == 0 || uint64_t(d.vertBase) + d.vertCount > uint64_t(h.detailVertCount) ||
        uint64_t(d.triBase) + d.triCount > uint64_t(h.detailTriCount))
      return false;
    // A point off the polygon is brought onto it along the detail edges
    // marked as the polygon's boundary: Detour assumes there is one.
    bool boundary = false;
    for (int t = 0; t < d.triCount; ++t) {
      const uint64_t tri = detail_tris + 4 * (uint64_t(d.triBase) + t);
      for (int k = 0; k < 3; ++k)
        if (data[tri + k] >= p.vertCount + d.vertCount) return false;
      for (int edge = 0; edge < 3; ++edge)
        boundary = boundary || (dtGetDetailTriEdgeFlags(data[tri + 3], edge) & DT_DETAIL_EDGE_BOUNDARY) != 0;
    }
    if (!boundary) {
      error = "a polygon's detail mesh has no edge on its boundary";
      return false;
    }
  }
  if (!shapes_sound(data, verts, polys, h)) {
    error = "its polygons are not convex or do not join up";
    return false;
  }
  for (int i = 0; i < h.bvNodeCount; ++i) {
    const auto n = read_at<dtBVNode>(data, bv + sizeof(dtBVNode) * uint64_t(i));
    // A leaf names a polygon; an inner node says how far to skip.
    if (n.i >= 0 ? n.i >= h.polyCount : -int64_t(n.i) > h.bvNodeCount) return false;
  }
  error.clear();
  return true;
}

}  // namespace rb::nav
