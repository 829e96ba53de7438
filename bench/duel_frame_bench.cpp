// Drawing speed of the real screens: the "2Player" scene with both
// autopilots playing, by day and at night, the menu, and the pause panel
// opened over the duel, each at 1280 x 720, 1920 x 1080 and 2560 x 1440
// (the argument is the height), against an empty clear-and-present loop in
// a window of the same size and the same process. A frame is timed from
// the end of one present to the end of the next (no glFinish: the driver
// overlaps what it can, as in the game). For the software-GL figure, with
// runs of every case interleaved:
//   LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 2560x1440x24"
//     taskset -c 0,1 ./rebound_bench --benchmark_filter='Duel|Menu|Pause'
//     --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true
// (one line). Only fight frames of the duel are timed: from the moment the
// tanks get control, for five seconds, which the seed's match outlasts; a
// run whose match has ended before its last timed frame (a rule or an arena
// changed) is reported as an error instead of timing the winner screen.
// The pause panel is opened with Escape once the fight is on, and timed
// after its slide-in; the menu after its own.
// "Whole" runs draw every frame whole, without the cached static layer, for
// a side-by-side figure; "WindowDepth" runs draw straight into a window
// that has a depth buffer, instead of through an image copied into one
// that has none. "AutoScale" runs let the window choose the scene's render
// scale from the frame times, as the game's window does; the others pin it
// to 1. Counters: scale, the median share of the window's height the
// scene was drawn at, median_ms, p95_ms and worst_ms of the
// timed frames, cpu_ms the processor time of all threads per frame, the
// shares of frames that reused the static layer, that copied back only
// the boxes moving things cover (partial), that kept the whole scene of
// the frame before (kept), that showed a copy of the whole window's last
// picture (still), and that showed a dim and what lies under it
// composed in an earlier frame (composed), and the
// draws (those of the interface too) and triangles of the last one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "common/GameNames.h"
#include "content/Content.h"
#include "content/Registry.h"
#include "match/GameManager.h"
#include "match/TankManager.h"
#include "tank/TankMovement.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/GlBackend.h"
#include "platform/store/Store.h"
#include "platform/window/Window.h"

namespace {

using Clock = std::chrono::steady_clock;

// A 16:9 window `height` pixels high. With `window_depth` it has a depth
// buffer and scenes are drawn straight into it; by default they go through
// an image of their own. The window is opened again whenever the kind or
// the size asked for changes.
rb::Window* duel_window(std::string& why, bool window_depth = false, int height = 720, bool auto_scale = false) {
  static std::unique_ptr<rb::Window> w;
  static std::string error;
  static int kind = -1;
  const int wanted = height * 4 + static_cast<int>(window_depth) + 2 * static_cast<int>(auto_scale);
  if (kind != wanted) {
    kind = wanted;
    w.reset();
    rb::WindowOptions o;
    o.width = height * 16 / 9;
    o.height = height;
    o.vsync = false;
    o.window_depth = window_depth;
    o.render_scale = auto_scale ? 0.0f : 1.0f;
    error.clear();
    w = rb::Window::open(o, error);
    // The window closed for this one left its focus loss queued, which
    // would pause the next match.
    if (w) {
      w->poll_input();
      rb::Input::set_focus(true);
    }
  }
  why = error;
  return w.get();
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
  return v[i];
}

double process_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// One frame per iteration, at fixed 1/60 s steps so a seed plays the same
// match every run.
void time_frames(benchmark::State& state, rb::Window& w) {
  std::vector<double> ms;
  ms.reserve(4096);
  int reused = 0, kept = 0, partial = 0, composed = 0, still = 0;
  std::vector<double> scales;
  w.present();
  const double cpu_start = process_cpu_ms();
  Clock::time_point last = Clock::now();
  for (auto _ : state) {
    rb::Engine::run_frame(1.0 / 60);
    w.present();
    const Clock::time_point now = Clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(now - last).count());
    last = now;
    if (w.backend().stats().static_layer == rb::StaticLayerUse::Reused) ++reused;
    if (w.backend().stats().scene_kept) ++kept;
    if (w.backend().stats().restored_boxes > 0) ++partial;
    if (w.backend().stats().composed_under == 1) ++composed;
    if (w.backend().stats().window_kept) ++still;
    if (w.backend().stats().scene_drawn) scales.push_back(w.backend().stats().scene_scale);
  }
  state.counters["scale"] = scales.empty() ? 1.0 : percentile(scales, 0.5);
  // All threads' processor time (the driver's too) per frame: on a machine
  // busy with other work it stays nearer the frame's own cost than the clock.
  state.counters["cpu_ms"] = ms.empty() ? 0.0 : (process_cpu_ms() - cpu_start) / static_cast<double>(ms.size());
  state.counters["partial"] = ms.empty() ? 0.0 : static_cast<double>(partial) / static_cast<double>(ms.size());
  state.counters["composed"] = ms.empty() ? 0.0 : static_cast<double>(composed) / static_cast<double>(ms.size());
  state.counters["still"] = ms.empty() ? 0.0 : static_cast<double>(still) / static_cast<double>(ms.size());
  state.counters["kept"] = ms.empty() ? 0.0 : static_cast<double>(kept) / static_cast<double>(ms.size());
  state.counters["reused"] = ms.empty() ? 0.0 : static_cast<double>(reused) / static_cast<double>(ms.size());
  state.counters["median_ms"] = percentile(ms, 0.5);
  state.counters["p95_ms"] = percentile(ms, 0.95);
  state.counters["worst_ms"] = percentile(ms, 1.0);
  const rb::FrameStats& s = w.backend().stats();
  state.counters["draws"] = s.draw_calls;
  state.counters["ui_draws"] = s.overlay_draws;
  state.counters["triangles"] = s.triangles;
}

// The window sizes every screen is timed at, by height.
void at_sizes(benchmark::internal::Benchmark* b) { b->Arg(720)->Arg(1080)->Arg(1440); }
int height_of(const benchmark::State& state) { return state.range(0) > 0 ? static_cast<int>(state.range(0)) : 720; }

void empty_frames(benchmark::State& state, bool window_depth) {
  std::string why;
  rb::Window* w = duel_window(why, window_depth, height_of(state));
  if (!w) return state.SkipWithError(why.c_str());
  rb::Engine::reset();
  time_frames(state, *w);
}
void BM_EmptyDuelWindowFrame(benchmark::State& state) { empty_frames(state, false); }
BENCHMARK(BM_EmptyDuelWindowFrame)->Apply(at_sizes)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(600);
void BM_EmptyDuelWindowFrameWindowDepth(benchmark::State& state) { empty_frames(state, true); }
BENCHMARK(BM_EmptyDuelWindowFrameWindowDepth)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(600);

// Five seconds of the fight; seed 3's match ends about 5.2 s after the
// tanks get control.
constexpr int kFightFrames = 300;

bool fighting() {
  const Complete::GameManager* gm = Complete::GameManager::manager.get();
  return gm && !gm->m_Tanks.empty() && gm->m_Tanks[0]->m_Movement && gm->m_Tanks[0]->m_Movement->enabled() &&
         !gm->end_game;
}
bool match_over() {
  const Complete::GameManager* gm = Complete::GameManager::manager.get();
  return !gm || gm->end_game;
}

void register_once() {
  static const bool registered = [] {
    rb::log::set_level(rb::LogLevel::Off);
    content::register_content(content::GameOptions{});
    return true;
  }();
  (void)registered;
}

// One frame with `key` pressed (or released) in it: the bench starts the
// input frame itself, so the window's poll cannot drop the press.
void frame_with_key(rb::Window& w, rb::KeyCode key, bool down) {
  w.set_starts_input_frame(false);
  rb::Input::begin_frame();
  rb::Input::key_event(key, down);
  rb::Engine::run_frame(1.0 / 60);
  w.present();
  w.set_starts_input_frame(true);
}

struct DuelRun {
  bool night = false;
  bool layered = true;
  bool window_depth = false;
  bool paused = false;
  bool auto_scale = false;
};

void run_duel(benchmark::State& state, const DuelRun& run) {
  std::string why;
  rb::Window* w = duel_window(why, run.window_depth, height_of(state), run.auto_scale);
  if (!w) return state.SkipWithError(why.c_str());
  register_once();
  const bool night = run.night;
  rb::Engine::reset();
  rb::Store::open_in_memory();
  rb::Store::set_int(store_keys::kNightMode, night ? 1 : 0);
  rb::Random::seed(3);
  content::install_bots(content::GameOptions{"both"});
  rb::SceneManager::load_now("2Player");
  // Through the round start: the arena is in, every shader the fight needs
  // is built, and the tanks are driving.
  for (int i = 0; i < 600 && !fighting(); ++i) {
    rb::Engine::run_frame(1.0 / 60);
    w->present();
  }
  if (!fighting()) {
    rb::Engine::reset();
    return state.SkipWithError("the duel's first round never started");
  }
  if (run.paused) {
    frame_with_key(*w, rb::KeyCode::Escape, true);
    frame_with_key(*w, rb::KeyCode::Escape, false);
    // The panel's slide-in.
    for (int i = 0; i < 90; ++i) {
      rb::Engine::run_frame(1.0 / 60);
      w->present();
    }
    if (rb::Time::time_scale() != 0) {
      rb::Engine::reset();
      return state.SkipWithError("Escape did not pause the duel");
    }
  }
  w->backend().static_layer = run.layered;
  time_frames(state, *w);
  w->backend().static_layer = true;
  const bool ended = match_over();
  rb::Engine::reset();
  if (ended) state.SkipWithError("the match ended inside the timed frames: time fewer of them");
}

void BM_DuelFrame(benchmark::State& state) { run_duel(state, {}); }
BENCHMARK(BM_DuelFrame)->Apply(at_sizes)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(kFightFrames);

void BM_DuelFrameWindowDepth(benchmark::State& state) { run_duel(state, {false, true, true}); }
BENCHMARK(BM_DuelFrameWindowDepth)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(kFightFrames);

void BM_DuelFrameWhole(benchmark::State& state) { run_duel(state, {false, false}); }
BENCHMARK(BM_DuelFrameWhole)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(kFightFrames);

void BM_DuelNightFrame(benchmark::State& state) { run_duel(state, {true}); }
BENCHMARK(BM_DuelNightFrame)->Apply(at_sizes)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(kFightFrames);

void BM_DuelNightFrameWindowDepth(benchmark::State& state) { run_duel(state, {true, true, true}); }
BENCHMARK(BM_DuelNightFrameWindowDepth)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(kFightFrames);

void BM_DuelNightFrameWhole(benchmark::State& state) { run_duel(state, {true, false}); }
BENCHMARK(BM_DuelNightFrameWhole)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(kFightFrames);

// The pause panel the player sees, over the paused fight.
void BM_PauseFrame(benchmark::State& state) { run_duel(state, {false, true, false, true}); }
BENCHMARK(BM_PauseFrame)->Apply(at_sizes)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(kFightFrames);

void BM_PauseNightFrame(benchmark::State& state) { run_duel(state, {true, true, false, true}); }
BENCHMARK(BM_PauseNightFrame)->Apply(at_sizes)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(kFightFrames);

// With the render scale chosen from the frame times, as a game window
// does (the others pin it to 1, so their pictures are the window's size).
void scaled_sizes(benchmark::internal::Benchmark* b) { b->Arg(1080)->Arg(1440); }
void BM_DuelFrameAutoScale(benchmark::State& state) { run_duel(state, {false, true, false, false, true}); }
BENCHMARK(BM_DuelFrameAutoScale)->Apply(scaled_sizes)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(kFightFrames);
void BM_DuelNightFrameAutoScale(benchmark::State& state) { run_duel(state, {true, true, false, false, true}); }
BENCHMARK(BM_DuelNightFrameAutoScale)->Apply(scaled_sizes)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(kFightFrames);
void BM_PauseFrameAutoScale(benchmark::State& state) { run_duel(state, {false, true, false, true, true}); }
BENCHMARK(BM_PauseFrameAutoScale)->Apply(scaled_sizes)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(kFightFrames);

void menu_frames(benchmark::State& state, bool auto_scale);

// The menu the game opens on, after its slide-in.
void BM_MenuFrame(benchmark::State& state) { menu_frames(state, false); }
void BM_MenuFrameAutoScale(benchmark::State& state) { menu_frames(state, true); }
BENCHMARK(BM_MenuFrameAutoScale)->Apply(scaled_sizes)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(kFightFrames);

void menu_frames(benchmark::State& state, bool auto_scale) {
  std::string why;
  rb::Window* w = duel_window(why, false, height_of(state), auto_scale);
  if (!w) return state.SkipWithError(why.c_str());
  register_once();
  rb::Engine::reset();
  rb::Store::open_in_memory();
  rb::Random::seed(3);
  rb::SceneManager::load_now(content::kStartupScene);
  for (int i = 0; i < 120; ++i) {
    rb::Engine::run_frame(1.0 / 60);
    w->present();
  }
  time_frames(state, *w);
  rb::Engine::reset();
}
BENCHMARK(BM_MenuFrame)->Apply(at_sizes)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(kFightFrames);

}  // namespace
