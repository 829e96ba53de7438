// Loading an arena as the game does between rounds: read and check the
// file, build its objects, wake them and bake the navigation mesh.
#include <benchmark/benchmark.h>

#include "content/arena/ArenaBuilder.h"
#include "content/arena/ArenaCatalog.h"
#include "content/arena/ArenaReader.h"
#include "content/arena/MazeGenerator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "platform/nav/NavMesh.h"
#include "platform/store/Store.h"

namespace {

void BM_ArenaLoad(benchmark::State& state) {
  const std::string name = "Level" + std::to_string(state.range(0));
  const std::string path = content::arena::levels_dir() + "/" + name + ".toml";
  rb::Store::open_in_memory();
  for (auto _ : state) {
    state.PauseTiming();
    rb::Engine::reset();
    state.ResumeTiming();
    auto r = content::arena::read_arena_file(path);
    if (!r.ok()) {
      state.SkipWithError("arena file refused");
      break;
    }
    {
      rb::BuildScope scope;
      content::arena::build_arena(*r.arena);
    }
    rb::Engine::run_pending_starts();  // the baker's first frame
    benchmark::DoNotOptimize(rb::NavMesh::has_mesh());
  }
  state.SetLabel(name);
}
BENCHMARK(BM_ArenaLoad)->DenseRange(2, 10)->Unit(benchmark::kMillisecond);

// The file alone: TOML parse and every check, reachability included.
void BM_ArenaRead(benchmark::State& state) {
  const std::string path = content::arena::levels_dir() + "/Level" + std::to_string(state.range(0)) + ".toml";
  for (auto _ : state) benchmark::DoNotOptimize(content::arena::read_arena_file(path).ok());
}
BENCHMARK(BM_ArenaRead)->Arg(3)->Arg(10)->Unit(benchmark::kMicrosecond);

// A generated maze: the map, its points and every check, retries
// included. The counter is the share of seeds that needed a retry.
void BM_MazeGenerate(benchmark::State& state) {
  uint64_t seed = 1;
  double retried = 0, made = 0;
  for (auto _ : state) {
    const content::arena::GeneratedMaze m = content::arena::generate_maze(seed++ * 0x9E3779B97F4A7C15ull);
    retried += m.attempts > 1;
    made += 1;
    benchmark::DoNotOptimize(m.walls);
  }
  state.counters["retried_share"] = made > 0 ? retried / made : 0;
}
BENCHMARK(BM_MazeGenerate)->Unit(benchmark::kMicrosecond);

// A generated maze as the game loads one between rounds: generate, build,
// wake and bake its navigation mesh (each maze new, so nothing is reused).
void BM_MazeLoad(benchmark::State& state) {
  rb::Store::open_in_memory();
  uint64_t seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    rb::Engine::reset();
    rb::NavMesh::forget_cached_meshes();
    state.ResumeTiming();
    const content::arena::GeneratedMaze m = content::arena::generate_maze(seed++ * 0x9E3779B97F4A7C15ull);
    {
      rb::BuildScope scope;
      content::arena::build_arena(m.arena);
    }
    rb::Engine::run_pending_starts();  // the baker's first frame
    if (!rb::NavMesh::has_mesh()) {
      state.SkipWithError("no navigation mesh");
      break;
    }
  }
}
BENCHMARK(BM_MazeLoad)->Unit(benchmark::kMillisecond);

}  // namespace
