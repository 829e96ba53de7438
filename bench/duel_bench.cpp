// A whole duel between two autopilots, headless, from the scene load to the
// end of the match. The "x_realtime" counter is game seconds simulated per
// wall-clock second; run with --benchmark_repetitions=5 for medians.
#include <benchmark/benchmark.h>

#include <cstdint>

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

// Plays one duel; returns the frames it took (the cap if it never ended).
long play_duel(uint64_t seed) {
  rb::Engine::reset();
  rb::Application::set_headless(true);
  rb::Store::open_in_memory();
  rb::Random::seed(seed);
  rb::EventLog::capture(true);
  content::install_bots(content::GameOptions{"both"});
  rb::SceneManager::load_now("2Player");
  size_t seen = 0;
  long f = 0;
  while (f < kMaxFrames) {
    rb::Engine::run_frame(kFrame);
    ++f;
    if (f % 30 == 0 && match_ended(seen)) break;
  }
  rb::EventLog::capture(false);
  return f;
}

void BM_BotDuelToTheEnd(benchmark::State& state) {
  static const bool registered = [] {
    rb::log::set_level(rb::LogLevel::Off);  // the game's info lines would swamp the report
    content::register_content(content::GameOptions{});
    return true;
  }();
  (void)registered;
  uint64_t seed = 1;
  double game_seconds = 0;
  long unfinished = 0;
  for (auto _ : state) {
    const long frames = play_duel(seed++);
    game_seconds += static_cast<double>(frames) * kFrame;
    if (frames >= kMaxFrames) ++unfinished;
  }
  rb::Engine::reset();
  state.counters["x_realtime"] = benchmark::Counter(game_seconds, benchmark::Counter::kIsRate);
  state.counters["game_s_per_duel"] =
      benchmark::Counter(game_seconds, benchmark::Counter::kAvgIterations);
  state.counters["unfinished"] = static_cast<double>(unfinished);
}

BENCHMARK(BM_BotDuelToTheEnd)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

}  // namespace
