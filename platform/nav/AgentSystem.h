#pragma once
// The navigation service: owns the backend (mesh and crowd) and the agents,
// and moves the agents' objects once per frame after the per-frame steps,
// so destinations set there are followed in the same frame. Internal to the
// navigation folder.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/nav/NavBackend.h"
#include "platform/nav/NavCache.h"

namespace rb {
class NavMeshAgent;
}

namespace rb::nav {

class AgentSystem final : public Service {
 public:
  // Created and added to the frame loop on first use.
  static AgentSystem& get();
  static AgentSystem* existing();

  Backend& backend() { return *backend_; }
  bool bake(const NavBakeSettings& s);
  void clear_mesh();
  uint32_t generation() const { return generation_; }
  NavCache& cache() { return cache_; }
  // Bakes done, and meshes taken from the cache instead, since the start.
  uint32_t bakes() const { return bakes_; }
  uint32_t cache_hits() const { return cache_hits_; }

  void add(NavMeshAgent& a);
  void remove(NavMeshAgent& a);
  // Into the crowd now, if there is a mesh under it.
  void attach(NavMeshAgent& a);
  void send_params(NavMeshAgent& a);

  void animate(float dt, float unscaled_dt) override;
  void reset() override;

  size_t agent_count() const { return agents_.size(); }

 private:
  AgentSystem();
  void detach_all();
  void before_update(NavMeshAgent& a);
  void after_update(NavMeshAgent& a, float dt);

  std::unique_ptr<Backend> backend_;
  // Builds the mesh for `in`, or takes it from the cache.
  bool make_mesh(const BuildInput& in, const NavBakeSettings& s, std::string& error);

  std::vector<NavMeshAgent*> agents_;
  NavCache cache_;
  uint32_t generation_ = 0;
  uint32_t bakes_ = 0, cache_hits_ = 0;
};

}  // namespace rb::nav
