// Making the game's code-made clips, as start-up does.
#include <benchmark/benchmark.h>

#include "content/sounds/Sounds.h"

namespace {

namespace snd = content::sounds;

void BM_MakeEveryClip(benchmark::State& state) {
  size_t frames = 0;
  for (auto _ : state) {
    frames = 0;
    for (const std::string& name : snd::names()) frames += snd::make(name)->frame_count();
    benchmark::DoNotOptimize(frames);
  }
  state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_MakeEveryClip)->Unit(benchmark::kMillisecond);

// One clip at a time, to see where the start-up time goes.
void BM_MakeClip(benchmark::State& state) {
  const std::string& name = snd::names()[static_cast<size_t>(state.range(0))];
  state.SetLabel(name);
  for (auto _ : state) benchmark::DoNotOptimize(snd::make(name));
}
BENCHMARK(BM_MakeClip)
    ->DenseRange(0, static_cast<int>(snd::names().size()) - 1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
