/*
 * Forwards the static navigation calls to the shared AgentSystem, its backend and its mesh cache,
 * keeping no state here. What it adds is a guard on the input: bake settings are repaired before a
 * bake, and points that are not finite are refused before they reach a mesh query.
 */
#include "platform/nav/NavMesh.h"

#include <cmath>

#include "platform/nav/AgentSystem.h"

namespace rb {

bool NavMesh::bake(const NavBakeSettings& settings) {
  NavBakeSettings s = settings;
  // Settings that would make Recast divide by zero or build nothing.
  auto fix = [](float& v, float lo, float fallback) {
    // A bad value goes to the default, not to the limit: a cell_size of 0 becomes 0.25, not 0.01.
    if (!std::isfinite(v) || v < lo) v = fallback;
  };
  const NavBakeSettings d;
  fix(s.cell_size, 0.01f, d.cell_size);
  fix(s.cell_height, 0.01f, d.cell_height);
  fix(s.agent_radius, 0.0f, d.agent_radius);
  fix(s.agent_height, 0.01f, d.agent_height);
  fix(s.max_climb, 0.0f, d.max_climb);
  if (!std::isfinite(s.max_slope) || s.max_slope < 0 || s.max_slope > 90) s.max_slope = d.max_slope;
  return nav::AgentSystem::get().bake(s);
}

void NavMesh::clear() { nav::AgentSystem::get().clear_mesh(); }

bool NavMesh::has_mesh() { return nav::AgentSystem::get().backend().has_mesh(); }

bool NavMesh::sample_position(Vec3 p, float max_distance, Vec3& out) {
  if (!is_finite(p) || !std::isfinite(max_distance) || max_distance <= 0) return false;
  Vec3 found;
  if (!nav::AgentSystem::get().backend().nearest_point(p, Vec3(max_distance), found)) return false;
  // The box searched reaches max_distance along each axis, so its corners lie further off: with 2,
  // a point at offset (2, 0, 2) is 2.83 away and is turned down. `out` keeps its old value then.
  if (glm::length(found - p) > max_distance) return false;
  out = found;
  return true;
}

bool NavMesh::find_path(Vec3 from, Vec3 to, std::vector<Vec3>& corners) {
  corners.clear();
  if (!is_finite(from) || !is_finite(to)) return false;
  return nav::AgentSystem::get().backend().find_path(from, to, corners);
}

std::vector<Vec3> NavMesh::debug_triangles() {
  std::vector<Vec3> out;
  nav::AgentSystem::get().backend().debug_triangles(out);
  return out;
}

uint32_t NavMesh::generation() { return nav::AgentSystem::get().generation(); }

void NavMesh::set_cache_folder(const std::string& folder) { nav::AgentSystem::get().cache().set_folder(folder); }

void NavMesh::forget_cached_meshes() { nav::AgentSystem::get().cache().clear_memory(); }

bool NavMesh::remove_old_cache_folder(const std::string& folder) { return nav::NavCache::remove_folder(folder); }

}  // namespace rb
