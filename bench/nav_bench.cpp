// Navigation in the benchmark maze: baking its mesh, and one frame of the
// crowd with 40 agents on their way. Medians on the development machine
// (shared with parallel builds): bake 24 to 27 ms, crowd frame 0.25 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchMaze.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"

using namespace rb;

namespace {

Vec3 cell_centre() {
  return Vec3(-27.5f + 5.0f * static_cast<float>(Random::range_int(0, 12)), 0,
              -12.5f + 5.0f * static_cast<float>(Random::range_int(0, 6)));
}

void BM_NavBake_Maze(benchmark::State& state) {
  Engine::reset();
  bench::build_maze();
  for (auto _ : state) benchmark::DoNotOptimize(NavMesh::bake());
  Engine::reset();
}
BENCHMARK(BM_NavBake_Maze)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Gives a new destination whenever the last is reached, so the crowd keeps
// planning and steering.
struct Wanderer : Component {
  NavMeshAgent* agent = nullptr;
  void on_frame() override {
    if (!agent->path_pending() && agent->remaining_distance() < 1.0f) agent->set_destination(cell_centre());
  }
};

void BM_CrowdFrame_40Agents(benchmark::State& state) {
  Engine::reset();
  bench::build_maze();
  NavMesh::bake();
  for (int i = 0; i < 40; ++i) {
    auto& o = GameObject::create("agent");
    o.transform().set_position(cell_centre());
    auto& a = o.add_component<NavMeshAgent>();
    a.set_speed(6);
    a.set_destination(cell_centre());
    o.add_component<Wanderer>().agent = &a;
  }
  for (int i = 0; i < 30; ++i) Engine::run_frame(1.0 / 60.0);
  // Whole frames: the crowd, the agents' moves and the walls' (idle)
  // physics steps; nothing else runs in this scene.
  for (auto _ : state) Engine::run_frame(1.0 / 60.0);
  Engine::reset();
}
BENCHMARK(BM_CrowdFrame_40Agents)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
