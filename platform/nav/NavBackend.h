#pragma once
// The narrow seam between the agent/mesh front end and a navigation library.
// Every build uses Recast/Detour (platform/nav/recast/).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/nav/NavMesh.h"

namespace rb::nav {

// Triangles to walk on and to block, in world space.
struct BuildInput {
  std::vector<float> vertices;   // x, y, z per vertex
  std::vector<int> triangles;    // three vertex indices per triangle
  std::vector<unsigned char> walkable;  // per triangle: 1 may be walked on, 0 only blocks
  Vec3 min{0}, max{0};
};

struct AgentParams {
  float radius = 0.5f;
  float height = 2;
  float max_speed = 3.5f;
  float max_acceleration = 8;
};

struct AgentState {
  Vec3 position{0};
  Vec3 velocity{0};
  bool has_path = false;
  bool pending = false;
  float remaining = 0;   // along the path to its end
};

class Backend {
 public:
  virtual ~Backend() = default;
  // False (mesh cleared) on failure; `error` says why.
  virtual bool build(const BuildInput& in, const NavBakeSettings& s, std::string& error) = 0;
  // The mesh made by the last build() as bytes that load() takes back, so a
  // bake can be kept; empty when there is none or the backend keeps none.
  virtual std::vector<unsigned char> mesh_data() const { return {}; }
  // A mesh from mesh_data(), checked before use; false (mesh cleared) when
  // the bytes are not a whole mesh of this backend.
  virtual bool load(const std::vector<unsigned char>& /*data*/, const NavBakeSettings& /*s*/, std::string& error) {
    error = "this backend keeps no baked meshes";
    return false;
  }
  virtual void clear() = 0;
  virtual bool has_mesh() const = 0;
  virtual bool nearest_point(Vec3 p, Vec3 extents, Vec3& out) const = 0;
  // Corners of the straight path from the mesh point nearest `from` towards
  // the one nearest `to` (the reachable part when `to` cannot be reached).
  virtual bool find_path(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const = 0;
  virtual void debug_triangles(std::vector<Vec3>& out) const = 0;

  // -1 when the agent cannot be placed on the mesh.
  virtual int add_agent(Vec3 p, const AgentParams& params) = 0;
  virtual void remove_agent(int id) = 0;
  virtual void set_params(int id, const AgentParams& params) = 0;
  virtual bool set_target(int id, Vec3 target) = 0;
  virtual void clear_target(int id) = 0;
  // Moves the agent to p (nearest mesh point) keeping its target: along the
  // mesh surface for a small push, by a jump for anything else.
  virtual void place(int id, Vec3 p) = 0;
  // Stands the agent still at once (its speed limit is set to 0 apart).
  virtual void halt(int id) = 0;
  virtual AgentState state(int id) const = 0;
  virtual void update(float dt) = 0;
};

std::unique_ptr<Backend> make_backend();

}  // namespace rb::nav
