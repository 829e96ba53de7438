#pragma once
// The navigation mesh of the loaded arena. bake() builds it from the static
// colliders (non-trigger colliders without a body, on active objects) and the
// ground: the tops of walkable surfaces, minus the walls grown by the agent
// radius. Colliders on the "Wall" layer only block: their tops are never
// walked on. A failed bake leaves no mesh (agents stand still) and logs one
// line.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/Math.h"

namespace rb {

struct NavBakeSettings {
  float agent_radius = 0.6f;
  float agent_height = 2.0f;
  float max_climb = 0.4f;
  float max_slope = 45.0f;      // degrees
  float cell_size = 0.25f;      // horizontal voxel size
  float cell_height = 0.1f;
  uint32_t layer_mask = Layers::kAll;
  // With no ground collider in the scene, a flat ground of this extent at
  // height ground_y stands in (used when ground_max > ground_min).
  Vec2 ground_min{0}, ground_max{0};  // x, z
  float ground_y = 0;
};

class NavMesh {
 public:
  static bool bake(const NavBakeSettings& settings = {});
  static void clear();
  static bool has_mesh();
  // Nearest point on the mesh within `max_distance` (horizontally and
  // vertically) of p; false when there is none.
  static bool sample_position(Vec3 p, float max_distance, Vec3& out);
  // Corners of a path over the mesh, from the mesh point nearest `from` to
  // the one nearest `to` (as far as it can be reached); false without a mesh
  // or when either end is off it.
  static bool find_path(Vec3 from, Vec3 to, std::vector<Vec3>& corners);
  // Mesh triangles (three points each) for debug drawing.
  static std::vector<Vec3> debug_triangles();
  // Counts bakes, so agents can notice a new mesh.
  static uint32_t generation();

  // A bake of the same geometry with the same settings as one before reuses
  // that mesh: kept in memory for the run, and in `folder` (empty: nowhere)
  // across runs. Files found damaged, stale or of another version are
  // ignored and replaced by a fresh bake.
  static void set_cache_folder(const std::string& folder);
  // Forgets the meshes kept in memory (the files stay).
  static void forget_cached_meshes();
  // Clears a folder where meshes were kept before: its meshes and leftovers
  // go, and the folder too once nothing else is in it. True when it went.
  static bool remove_old_cache_folder(const std::string& folder);
};

}  // namespace rb
