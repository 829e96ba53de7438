// The navigation backend of every build, desktop and browser: Recast builds
// the mesh, Detour answers queries and DetourCrowd steers the agents.
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/nav/NavBackend.h"
#include "platform/nav/recast/TileCheck.h"

namespace rb::nav {

namespace {

constexpr int kMaxAgents = 256;
// Bounds both the polygons of a path and its corners, and sizes the stack buffers that hold them;
// longer paths are cut here.
constexpr int kMaxPolys = 512;
constexpr unsigned char kWalkArea = RC_WALKABLE_AREA;
// The polygon flag that ties a bake to its queries: polygons() sets it, and the query filter and
// the crowd's filter let through polygons that carry it.
constexpr unsigned short kWalkFlag = 1;

// Lets unique_ptr release a Recast or Detour object through the library's own free function, as
// these come from the library's allocator and not from new.
template <class T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using Compact = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using Contours = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using Detail = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;
using NavMeshPtr = std::unique_ptr<dtNavMesh, Freer<dtNavMesh, dtFreeNavMesh>>;
using QueryPtr = std::unique_ptr<dtNavMeshQuery, Freer<dtNavMeshQuery, dtFreeNavMeshQuery>>;
using CrowdPtr = std::unique_ptr<dtCrowd, Freer<dtCrowd, dtFreeCrowd>>;

// Relies on x, y and z lying next to each other as floats. The pointer lasts no longer than the
// vector, so a temporary may be passed to a call but its pointer not kept.
inline const float* f3(const Vec3& v) { return &v.x; }
inline Vec3 v3(const float* p) { return Vec3(p[0], p[1], p[2]); }

float xz_distance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

// One mesh with the query object and the crowd that work on it. build() and load() both end in
// start(), which sets the three together, so one being present means the others are too. Without a
// mesh the queries fail, agents cannot be added and the calls on an agent do nothing.
class RecastBackend final : public Backend {
 public:
  bool build(const BuildInput& in, const NavBakeSettings& s, std::string& error) override;
  std::vector<unsigned char> mesh_data() const override { return data_; }
  bool load(const std::vector<unsigned char>& data, const NavBakeSettings& s, std::string& error) override;
  void clear() override;
  bool has_mesh() const override { return mesh_ != nullptr; }
  bool nearest_point(Vec3 p, Vec3 extents, Vec3& out) const override;
  bool find_path(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const override;
  void debug_triangles(std::vector<Vec3>& out) const override;

  int add_agent(Vec3 p, const AgentParams& params) override;
  void remove_agent(int id) override;
  void set_params(int id, const AgentParams& params) override;
  bool set_target(int id, Vec3 target) override;
  void clear_target(int id) override;
  void place(int id, Vec3 p) override;
  void halt(int id) override;
  AgentState state(int id) const override;
  void update(float dt) override;

 private:
  dtCrowdAgentParams crowd_params(const AgentParams& p) const;
  dtPolyRef nearest(Vec3 p, Vec3 extents, Vec3& out) const;
  // Nearest point with growing search boxes: for targets off the mesh.
  dtPolyRef nearest_anywhere(Vec3 p, Vec3& out) const;
  dtCrowdAgent* agent(int id) const;
  float remaining(const dtCrowdAgent& ag) const;
  // Mesh, queries and crowd over one packed tile.
  bool start(std::vector<unsigned char> data, const NavBakeSettings& s, std::string& error);

  // The query and the crowd hold plain pointers to the mesh. Members are destroyed in reverse
  // order, so the mesh has to stay declared before them.
  NavMeshPtr mesh_;
  QueryPtr query_;
  CrowdPtr crowd_;
  dtQueryFilter filter_;
  // Kept after the bake because the agent height sizes the search boxes of later queries.
  NavBakeSettings settings_;
  std::vector<unsigned char> data_;  // the tile the mesh was made from
};

// The steps of a bake, in order; each fills `error` when it fails.
namespace bake {

// Grid and filter settings from the bake settings, over the input's bounds.
bool configure(const BuildInput& in, const NavBakeSettings& s, rcConfig& cfg, std::string& error) {
  cfg = rcConfig{};
  cfg.cs = s.cell_size;
  cfg.ch = s.cell_height;
  cfg.walkableSlopeAngle = s.max_slope;
  // Recast wants whole cells here, rounded to the strict side: height and radius up, climb down.
  // With the defaults, 2.0 / 0.1 gives 20 cells of headroom, 0.4 / 0.1 a climb of 4, and 0.6 /
  // 0.25 = 2.4 becomes a radius of 3 cells, or 0.75 units.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agent_height / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.max_climb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agent_radius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Areas in cells, so their real size follows the cell size: at 0.25, isolated regions under 64
  // cells (4 square units) are dropped, and those under 400 cells (25 square units) are merged
  // into a neighbour where possible.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;
  // A margin round the input, so that walls at the edge still rasterise.
  const Vec3 pad(cfg.cs * 2, 0, cfg.cs * 2);
  rcVcopy(cfg.bmin, f3(in.min - pad));
  rcVcopy(cfg.bmax, f3(in.max + pad));
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // The limit is 4096 by 4096 cells, which at a cell size of 0.25 is a square of 1024 units a
  // side. It is tested before the height field is allocated, since memory grows with this product.
  if (cfg.width <= 0 || cfg.height <= 0 || static_cast<long>(cfg.width) * cfg.height > 16L * 1024 * 1024) {
    error = "the area to bake is empty or too large for the cell size";
    return false;
  }
  return true;
}

// The input triangles as spans, filtered to what an agent can stand on.
Heightfield rasterise(rcContext& ctx, const BuildInput& in, const rcConfig& cfg, std::string& error) {
  const int nverts = static_cast<int>(in.vertices.size() / 3);
  const int ntris = static_cast<int>(in.triangles.size() / 3);
  Heightfield hf(rcAllocHeightfield());
  if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    error = "out of memory for the height field";
    return nullptr;
  }
  // Slope decides what may be walked on; blockers never are.
  std::vector<unsigned char> areas(ntris, 0);
  // Changes just the triangles within the slope limit, so steeper ones keep the 0 they start with,
  // which is RC_NULL_AREA.
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, in.vertices.data(), nverts, in.triangles.data(), ntris,
                          areas.data());
  // Has to follow the slope test, which a blocker's flat top would pass. A triangle with no entry
  // in `walkable` keeps the result of the slope test.
  for (int i = 0; i < ntris; ++i)
    if (i < static_cast<int>(in.walkable.size()) && !in.walkable[i]) areas[i] = RC_NULL_AREA;
  if (!rcRasterizeTriangles(&ctx, in.vertices.data(), nverts, in.triangles.data(), areas.data(), ntris, *hf,
                            cfg.walkableClimb)) {
    error = "rasterising the colliders failed";
    return nullptr;
  }
  // The order matters: this filter can make a span walkable again when it is a small step above a
  // walkable one, while the next two take spans away at ledges and under low ceilings. Run last,
  // it could bring back what they removed.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
  return hf;
}

// Regions, outlines, polygons and the detail mesh from the spans.
bool polygons(rcContext& ctx, Heightfield hf, const rcConfig& cfg, PolyMesh& pmesh, Detail& dmesh,
              std::string& error) {
  Compact chf(rcAllocCompactHeightfield());
  // Each step feeds the next. Erosion comes before the regions so that they already keep the agent
  // radius away from walls, and rcBuildRegions needs the distance field.
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    error = "building the walkable regions failed";
    return false;
  }
  // The compact field has replaced the spans, so their memory is given back before the later steps
  // allocate theirs. This is why the height field is taken by value.
  hf.reset();
  Contours cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
    error = "tracing the region outlines failed";
    return false;
  }
  pmesh.reset(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
    error = "building polygons failed";
    return false;
  }
  dmesh.reset(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
    error = "building the detail mesh failed";
    return false;
  }
  // Caught here because packing an empty mesh would fail too, but with a message about too many
  // vertices.
  if (pmesh->npolys == 0) {
    error = "no walkable area left once the walls are grown by the agent radius";
    return false;
  }
  // Recast leaves the flags to its caller. Without this step the filters would match no polygon
  // and searches would find nothing.
  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == kWalkArea ? kWalkFlag : 0;
  return true;
}

// The polygons packed into one Detour tile's bytes.
bool pack(const rcPolyMesh& pmesh, const rcPolyMeshDetail& dmesh, const rcConfig& cfg, const NavBakeSettings& s,
          std::vector<unsigned char>& out, std::string& error) {
  // Zeroed so that what is not set below stays off: no off-mesh links, and a tile at position 0, 0
  // and layer 0, which is what tile_is_sound() expects when the bytes are loaded again.
  dtNavMeshCreateParams p{};
  p.verts = pmesh.verts;
  p.vertCount = pmesh.nverts;
  p.polys = pmesh.polys;
  p.polyAreas = pmesh.areas;
  p.polyFlags = pmesh.flags;
  p.polyCount = pmesh.npolys;
  p.nvp = pmesh.nvp;
  p.detailMeshes = dmesh.meshes;
  p.detailVerts = dmesh.verts;
  p.detailVertsCount = dmesh.nverts;
  p.detailTris = dmesh.tris;
  p.detailTriCount = dmesh.ntris;
  // These three are in world units, unlike the cell counts of the same names in cfg.
  p.walkableHeight = s.agent_height;
  p.walkableRadius = s.agent_radius;
  p.walkableClimb = s.max_climb;
  rcVcopy(p.bmin, pmesh.bmin);
  rcVcopy(p.bmax, pmesh.bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &data, &size)) {
    error = "packing the mesh failed (too many vertices for one tile?)";
    return false;
  }
  // Detour allocated the buffer, so it is copied out and returned through dtFree.
  out.assign(data, data + size);
  dtFree(data);
  return true;
}

// A Detour mesh over a copy of the tile's bytes.
NavMeshPtr mesh_from(const std::vector<unsigned char>& tile, std::string& error) {
  // The mesh gets its own copy for two reasons: DT_TILE_FREE_DATA makes Detour free the buffer, so
  // it must come from dtAlloc, and Detour writes links into the tile while adding it, which would
  // alter the bytes mesh_data() hands out.
  auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
  NavMeshPtr mesh(dtAllocNavMesh());
  if (!data || !mesh) {
    dtFree(data);
    error = "out of memory for the mesh";
    return nullptr;
  }
  std::memcpy(data, tile.data(), tile.size());
  if (dtStatusFailed(mesh->init(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA))) {
    // A failed init has not taken the buffer over, so it is still ours to free; after a success
    // the mesh frees it.
    dtFree(data);
    error = "loading the mesh failed";
    return nullptr;
  }
  return mesh;
}

// The crowd that steers agents over `mesh`.
CrowdPtr crowd_for(dtNavMesh& mesh, const NavBakeSettings& s, std::string& error) {
  CrowdPtr crowd(dtAllocCrowd());
  // The second argument is the largest agent radius the crowd plans for. The default radius of 0.6
  // doubles to 1.2 and is raised to 2; a bake radius above 1 raises it further.
  if (!crowd || !crowd->init(kMaxAgents, std::max(2.0f, s.agent_radius * 2), &mesh)) {
    error = "out of memory for the crowd";
    return nullptr;
  }
  // Good-quality avoidance, as the DetourCrowd samples set it up.
  dtObstacleAvoidanceParams oa = *crowd->getObstacleAvoidanceParams(0);
  oa.velBias = 0.5f;
  oa.adaptiveDivs = 7;
  oa.adaptiveRings = 2;
  oa.adaptiveDepth = 3;
  crowd->setObstacleAvoidanceParams(0, &oa);
  // Filter 0 is the one crowd_params() selects. It has to include the same flag as filter_, or
  // agents and find_path() would disagree on where one can walk.
  crowd->getEditableFilter(0)->setIncludeFlags(kWalkFlag);
  return crowd;
}

}  // namespace bake

// The old mesh goes first, so a failed build leaves none rather than a stale one, and agent ids
// handed out before it no longer hold.
bool RecastBackend::build(const BuildInput& in, const NavBakeSettings& s, std::string& error) {
  clear();
  settings_ = s;
  if (in.vertices.size() < 3 || in.triangles.size() < 3) {
    error = "nothing to walk on";
    return false;
  }
  rcConfig cfg;
  if (!bake::configure(in, s, cfg, error)) return false;
  rcContext ctx(false);
  Heightfield hf = bake::rasterise(ctx, in, cfg, error);
  PolyMesh pmesh;
  Detail dmesh;
  // `hf` is tested before it is moved from; polygons() then owns it and frees it early.
  if (!hf || !bake::polygons(ctx, std::move(hf), cfg, pmesh, dmesh, error)) return false;
  std::vector<unsigned char> tile;
  if (!bake::pack(*pmesh, *dmesh, cfg, s, tile, error)) return false;
  return start(std::move(tile), s, error);
}

bool RecastBackend::load(const std::vector<unsigned char>& data, const NavBakeSettings& s, std::string& error) {
  clear();
  settings_ = s;
  // Detour follows the counts and indices inside the tile without checking them, so this has to
  // come before start().
  if (!tile_is_sound(data, error)) return false;
  return start(data, s, error);
}

// Expects clear() to have run. The parts are built in locals and moved into the members once the
// last one has succeeded, so a failure midway leaves the backend without a mesh. Moving the owners
// does not move the objects, so the query's and the crowd's pointers to the mesh stay good.
bool RecastBackend::start(std::vector<unsigned char> tile, const NavBakeSettings& s, std::string& error) {
  NavMeshPtr mesh = bake::mesh_from(tile, error);
  if (!mesh) return false;
  QueryPtr query(dtAllocNavMeshQuery());
  // The node pool bounds a single search: one that needs more than 4096 nodes ends with a partial
  // path.
  if (!query || dtStatusFailed(query->init(mesh.get(), 4096))) {
    error = "out of memory for mesh queries";
    return false;
  }
  CrowdPtr crowd = bake::crowd_for(*mesh, s, error);
  if (!crowd) return false;
  filter_.setIncludeFlags(kWalkFlag);
  filter_.setExcludeFlags(0);
  mesh_ = std::move(mesh);
  query_ = std::move(query);
  crowd_ = std::move(crowd);
  data_ = std::move(tile);
  return true;
}

void RecastBackend::clear() {
  // Users of the mesh go before the mesh itself.
  crowd_.reset();
  query_.reset();
  mesh_.reset();
  data_.clear();
}

dtPolyRef RecastBackend::nearest(Vec3 p, Vec3 extents, Vec3& out) const {
  if (!query_) return 0;
  dtPolyRef ref = 0;
  float pt[3];
  // Finding nothing in the box is a success with a zero reference in Detour, hence the second
  // test. `out` is written only on a hit; `extents` are half sizes.
  if (dtStatusFailed(query_->findNearestPoly(f3(p), f3(extents), &filter_, &ref, pt)) || !ref) return 0;
  out = v3(pt);
  return ref;
}

dtPolyRef RecastBackend::nearest_anywhere(Vec3 p, Vec3& out) const {
  // The box grows in steps so that near targets stay cheap. With an agent height of 2 the half
  // heights are 2, 4, 16 and 64, so a target 50 units off the mesh is found in the last step, and
  // one more than 128 away horizontally gives 0.
  const float h = std::max(settings_.agent_height, 2.0f);
  for (float r : {2.0f, 8.0f, 32.0f, 128.0f})
    if (dtPolyRef ref = nearest(p, Vec3(r, std::max(h, r * 0.5f), r), out)) return ref;
  return 0;
}

bool RecastBackend::nearest_point(Vec3 p, Vec3 extents, Vec3& out) const { return nearest(p, extents, out) != 0; }

bool RecastBackend::find_path(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const {
  corners.clear();
  Vec3 a, b;
  // The start must lie close to the mesh, within 2 units on x and z, while the target may be far
  // off it.
  const Vec3 ext(2, settings_.agent_height, 2);
  const dtPolyRef ra = nearest(from, ext, a);
  const dtPolyRef rb = nearest_anywhere(to, b);
  // Also covers a backend without a mesh, where both references are 0, so query_ can be used
  // below.
  if (!ra || !rb) return false;
  dtPolyRef polys[kMaxPolys];
  int npolys = 0;
  // Succeeds with a partial path as well, when the target cannot be reached or the path is longer
  // than kMaxPolys; its last polygon is then not `rb`.
  if (dtStatusFailed(query_->findPath(ra, rb, f3(a), f3(b), &filter_, polys, &npolys, kMaxPolys)) || npolys == 0)
    return false;
  // Unreachable: aim at the closest point of the last polygon reached.
  if (polys[npolys - 1] != rb) query_->closestPointOnPoly(polys[npolys - 1], f3(b), &b.x, nullptr);
  float pts[kMaxPolys * 3];
  int npts = 0;
  if (dtStatusFailed(query_->findStraightPath(f3(a), f3(b), polys, npolys, pts, nullptr, nullptr, &npts, kMaxPolys)))
    return false;
  for (int i = 0; i < npts; ++i) corners.push_back(v3(pts + i * 3));
  return !corners.empty();
}

void RecastBackend::debug_triangles(std::vector<Vec3>& out) const {
  out.clear();
  if (!mesh_) return;
  const dtNavMesh& m = *mesh_;
  for (int t = 0; t < m.getMaxTiles(); ++t) {
    const dtMeshTile* tile = m.getTile(t);
    // An unused tile slot has no header.
    if (!tile || !tile->header) continue;
    for (int i = 0; i < tile->header->polyCount; ++i) {
      const dtPoly& poly = tile->polys[i];
      if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
      const dtPolyDetail& pd = tile->detailMeshes[i];
      for (int j = 0; j < pd.triCount; ++j) {
        // Four bytes per triangle: three vertex indices, then the edge flags, which are not needed
        // here.
        const unsigned char* tri = &tile->detailTris[(pd.triBase + j) * 4];
        for (int k = 0; k < 3; ++k) {
          // Indices count the polygon's own corners first and the extra detail vertices after
          // them: with 4 corners, index 5 is detail vertex vertBase + 1.
          const float* v = tri[k] < poly.vertCount ? &tile->verts[poly.verts[tri[k]] * 3]
                                                   : &tile->detailVerts[(pd.vertBase + tri[k] - poly.vertCount) * 3];
          out.push_back(v3(v));
        }
      }
    }
  }
}

dtCrowdAgentParams RecastBackend::crowd_params(const AgentParams& a) const {
  dtCrowdAgentParams p{};
  // The lower bound also keeps the two ranges below above zero, as they scale with it: a radius of
  // 0.5 looks 6 units around for neighbours and 15 ahead to shorten the path.
  p.radius = std::max(a.radius, 0.05f);
  p.height = std::max(a.height, 0.1f);
  p.maxAcceleration = std::max(a.max_acceleration, 0.0f);
  p.maxSpeed = std::max(a.max_speed, 0.0f);
  p.collisionQueryRange = p.radius * 12;
  p.pathOptimizationRange = p.radius * 30;
  p.separationWeight = 2;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  return p;
}

// The check the per-agent calls go through: null without a crowd, for an id out of range and for a
// free slot. Ids are slot numbers that get reused, so one kept after remove_agent() may name a
// later agent.
dtCrowdAgent* RecastBackend::agent(int id) const {
  if (!crowd_ || id < 0 || id >= crowd_->getAgentCount()) return nullptr;
  dtCrowdAgent* ag = crowd_->getEditableAgent(id);
  return ag && ag->active ? ag : nullptr;
}

int RecastBackend::add_agent(Vec3 p, const AgentParams& params) {
  if (!crowd_) return -1;
  Vec3 on;
  // Checked here because the crowd would accept an agent that is off the mesh. The result is also
  // -1 when its kMaxAgents slots are taken.
  if (!nearest(p, Vec3(2, settings_.agent_height, 2), on)) return -1;
  const dtCrowdAgentParams cp = crowd_params(params);
  return crowd_->addAgent(f3(on), &cp);
}

void RecastBackend::remove_agent(int id) {
  if (agent(id)) crowd_->removeAgent(id);
}

void RecastBackend::set_params(int id, const AgentParams& params) {
  if (!agent(id)) return;
  const dtCrowdAgentParams cp = crowd_params(params);
  crowd_->updateAgentParameters(id, &cp);
}

bool RecastBackend::set_target(int id, Vec3 target) {
  if (!agent(id)) return false;
  Vec3 on;
  const dtPolyRef ref = nearest_anywhere(target, on);
  // True means the request was accepted, not that a path exists: planning happens in later
  // updates, and state() reports it as pending.
  return ref && crowd_->requestMoveTarget(id, ref, f3(on));
}

void RecastBackend::clear_target(int id) {
  if (agent(id)) crowd_->resetMoveTarget(id);
}

void RecastBackend::place(int id, Vec3 p) {
  dtCrowdAgent* ag = agent(id);
  if (!ag) return;
  // Horizontal distance decides: an agent shoved 0.3 units keeps its route, while one set down 5
  // units away takes the full reset below.
  if (xz_distance(p, v3(ag->npos)) < 1.0f && ag->corridor.getPathCount() > 0) {
    // A push: slide over the mesh surface, keeping the corridor.
    if (ag->corridor.movePosition(f3(p), query_.get(), &filter_)) dtVcopy(ag->npos, ag->corridor.getPos());
    return;
  }
  Vec3 on;
  const dtPolyRef ref = nearest(p, Vec3(2, settings_.agent_height, 2), on);
  // No mesh near the new position: the agent stays where the crowd had it.
  if (!ref) return;
  // The old corridor and the cached walls belong to the previous spot, and the velocities would
  // carry the agent on from the new one, so they are cleared together.
  ag->corridor.reset(ref, f3(on));
  ag->boundary.reset();
  dtVcopy(ag->npos, f3(on));
  dtVset(ag->vel, 0, 0, 0);
  dtVset(ag->dvel, 0, 0, 0);
  dtVset(ag->nvel, 0, 0, 0);
  ag->state = DT_CROWDAGENT_STATE_WALKING;
  // The reset threw the route away, so the same target is requested again and planned from the new
  // position.
  if (ag->targetState != DT_CROWDAGENT_TARGET_NONE && ag->targetRef) {
    const dtPolyRef tref = ag->targetRef;
    float tpos[3];
    dtVcopy(tpos, ag->targetPos);
    crowd_->requestMoveTarget(id, tref, tpos);
  }
}

// Takes the speed away but keeps target and corridor, so an agent with a target speeds up again on
// the next update.
void RecastBackend::halt(int id) {
  dtCrowdAgent* ag = agent(id);
  if (!ag) return;
  dtVset(ag->vel, 0, 0, 0);
  dtVset(ag->dvel, 0, 0, 0);
  dtVset(ag->nvel, 0, 0, 0);
}

float RecastBackend::remaining(const dtCrowdAgent& ag) const {
  const int n = ag.corridor.getPathCount();
  if (n == 0) return 0;
  float pts[kMaxPolys * 3];
  int npts = 0;
  // Measured along the corners, which start at the agent: from (0, 0, 0) by (3, 0, 0) to (3, 0, 4)
  // is 3 + 4 = 7. If they cannot be had, the straight distance to the target stands in.
  if (dtStatusFailed(query_->findStraightPath(ag.npos, ag.corridor.getTarget(), ag.corridor.getPath(),
                                              std::min(n, kMaxPolys), pts, nullptr, nullptr, &npts, kMaxPolys)) ||
      npts == 0)
    return glm::length(v3(ag.corridor.getTarget()) - v3(ag.npos));
  float d = glm::length(v3(pts) - v3(ag.npos));
  for (int i = 1; i < npts; ++i) d += glm::length(v3(pts + i * 3) - v3(pts + (i - 1) * 3));
  return d;
}

AgentState RecastBackend::state(int id) const {
  AgentState st;
  const dtCrowdAgent* ag = agent(id);
  // An id that names no active agent gives the default state, not an error.
  if (!ag) return st;
  st.position = v3(ag->npos);
  st.velocity = v3(ag->vel);
  st.pending = ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
               ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
               ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
  // After a failed request neither this nor `pending` is set.
  st.has_path = ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->corridor.getPathCount() > 0;
  st.remaining = st.has_path ? remaining(*ag) : 0;
  return st;
}

void RecastBackend::update(float dt) {
  // A frame with no time passed, as in a pause, leaves the agents untouched.
  if (crowd_ && dt > 0) crowd_->update(dt, nullptr);
}

}  // namespace

// The class is local to this file, so this is how a backend is obtained. It starts without a mesh
// until build() or load() succeeds.
std::unique_ptr<Backend> make_backend() { return std::make_unique<RecastBackend>(); }

}  // namespace rb::nav
