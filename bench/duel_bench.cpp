// A whole duel between two autopilots, headless, from the scene load to the
// end of the match. The "x_realtime" counter is game seconds simulated per
// wall-clock second; run with --benchmark_repetitions=5 for medians.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "content/Registry.h"
#include "platform/core/Engine.h"
#include "platform/core/EventLog.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/store/Store.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr long kMaxFrames = 300L * 60;

bool match_ended(size_t& seen) {
  const auto lines = rb::EventLog::captured();
  for (; seen < lines.size(); ++seen)
    if (lines[seen].value("event", "") == "match_end") return true;
  return false;
}

void register_once() {
  static const bool registered = [] {
    rb::log::set_level(rb::LogLevel::Off);  // the game's info lines would swamp the report
    content::register_content(content::GameOptions{});
    return true;
  }();
  (void)registered;
}

// A fresh duel scene with both autopilots, seeded.
void start_duel(uint64_t seed) {
  rb::Engine::reset();
  rb::Application::set_headless(true);
  rb::Store::open_in_memory();
  rb::Random::seed(seed);
  rb::EventLog::capture(true);
  content::install_bots(content::GameOptions{"both"});
  rb::SceneManager::load_now("2Player");
}

// Runs the started duel to its end; returns the frames it took from `f` on
// (the cap if it never ended).
long finish_duel(long f = 0) {
  size_t seen = 0;
  const long first = f;
  while (f < kMaxFrames) {
    rb::Engine::run_frame(kFrame);
    ++f;
    if (f % 30 == 0 && match_ended(seen)) break;
  }
  rb::EventLog::capture(false);
  return f - first;
}

void BM_BotDuelToTheEnd(benchmark::State& state) {
  register_once();
  uint64_t seed = 1;
  double game_seconds = 0;
  long unfinished = 0;
  for (auto _ : state) {
    start_duel(seed++);
    const long frames = finish_duel();
    game_seconds += static_cast<double>(frames) * kFrame;
    if (frames >= kMaxFrames) ++unfinished;
  }
  rb::Engine::reset();
  state.counters["x_realtime"] = benchmark::Counter(game_seconds, benchmark::Counter::kIsRate);
  state.counters["game_s_per_duel"] =
      benchmark::Counter(game_seconds, benchmark::Counter::kAvgIterations);
  state.counters["unfinished"] = static_cast<double>(unfinished);
}

// The same duels with the scene build and the first second (the first
// arena's load and navigation bake) left out of the timing: what playing
// costs frame by frame.
void BM_BotDuelPlayOnly(benchmark::State& state) {
  register_once();
  uint64_t seed = 1;
  double game_seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    start_duel(seed++);
    for (int i = 0; i < 60; ++i) rb::Engine::run_frame(kFrame);
    state.ResumeTiming();
    game_seconds += static_cast<double>(finish_duel(60)) * kFrame;
  }
  rb::Engine::reset();
  state.counters["x_realtime"] = benchmark::Counter(game_seconds, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_BotDuelPlayOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);
BENCHMARK(BM_BotDuelToTheEnd)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

}  // namespace
