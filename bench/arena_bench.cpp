// Loading an arena as the game does between rounds: read and check the
// file, build its objects, wake them and bake the navigation mesh.
#include <benchmark/benchmark.h>

#include "content/arena/ArenaBuilder.h"
#include "content/arena/ArenaCatalog.h"
#include "content/arena/ArenaReader.h"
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

}  // namespace
