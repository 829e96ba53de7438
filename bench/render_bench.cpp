// Drawing speed. The demo scene (about 150 walls, 10 tanks, 500 particles,
// shadows) at 1280 x 720 against an empty clear-and-present frame, in the
// same run. For the software-GL figure run it pinned to two cores:
//   LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x720x24"
//     taskset -c 0,1 ./rebound_bench --benchmark_filter=Frame   (one line)
// (or SDL_VIDEODRIVER=offscreen without an X server). Times are real time
// per frame, GL finished; the aggregates include the median.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <memory>
#include <string>

#include "content/Content.h"
#include "content/Registry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/store/Store.h"
#include "platform/render/GlBackend.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteBuilder.h"
#include "platform/window/Window.h"

using namespace rb;

namespace {

Window* bench_window(std::string& why) {
  static std::unique_ptr<Window> w;
  static std::string error;
  static bool tried = false;
  if (!tried) {
    tried = true;
    WindowOptions o;
    o.width = 1280;
    o.height = 720;
    o.vsync = false;
    w = Window::open(o, error);
  }
  why = error;
  return w.get();
}

void run_frames(benchmark::State& state, Window& w) {
  for (auto _ : state) {
    Engine::run_frame(1.0 / 60);
    glFinish();
    w.present();
  }
  const FrameStats& s = w.backend().stats();
  state.counters["draws"] = s.draw_calls;
  state.counters["triangles"] = s.triangles;
  state.counters["particles"] = s.particles;
}

void BM_EmptyClearAndPresentFrame(benchmark::State& state) {
  std::string why;
  Window* w = bench_window(why);
  if (!w) return state.SkipWithError(why.c_str());
  Engine::reset();
  run_frames(state, *w);
}
BENCHMARK(BM_EmptyClearAndPresentFrame)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(5);

void run_render_demo(benchmark::State& state, bool night) {
  std::string why;
  Window* w = bench_window(why);
  if (!w) return state.SkipWithError(why.c_str());
  Engine::reset();
  content::register_render_demo();
  SceneManager::load_now("render-demo");
  // At night the sun is below the horizon (as the demo's night key turns
  // it): no shadow map, the torches light the scene.
  if (night) {
    Light* sun = Light::sun();
    if (!sun) return state.SkipWithError("the demo scene has no sun");
    sun->transform().set_local_euler_angles({300, 0, 0});
  }
  // Two seconds in: the smoke has filled up and every shader is built.
  for (int i = 0; i < 120; ++i) Engine::run_frame(1.0 / 60);
  run_frames(state, *w);
  Engine::reset();
}

void BM_RenderDemoFrame(benchmark::State& state) { run_render_demo(state, false); }
BENCHMARK(BM_RenderDemoFrame)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_RenderDemoNightFrame(benchmark::State& state) { run_render_demo(state, true); }
BENCHMARK(BM_RenderDemoNightFrame)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(5);

// The game's own screens, interface included: the menu, a duel of two
// autopilots, and the pause panel over a duel. Counters: draws, those of
// the interface, and the bytes the interface uploaded per frame.
enum class Screen { Menu, Duel, Pause };

void run_screen(benchmark::State& state, Screen screen) {
  std::string why;
  Window* w = bench_window(why);
  if (!w) return state.SkipWithError(why.c_str());
  Engine::reset();
  Store::open_in_memory();
  content::register_content(content::GameOptions{screen == Screen::Duel ? "both" : "", 0});
  SceneManager::load_now(screen == Screen::Menu ? content::kStartupScene : "2Player");
  // Key presses go in between frames, so this loop starts each input frame.
  w->set_starts_input_frame(false);
  auto frame = [&](KeyCode key = KeyCode::None, bool down = false) {
    Input::begin_frame();
    if (key != KeyCode::None) Input::key_event(key, down);
    Engine::run_frame(1.0 / 60);
    glFinish();
    w->present();
  };
  // The menu's slide-in and the match's banner are over after two seconds.
  for (int i = 0; i < 120; ++i) frame();
  if (screen == Screen::Pause) {
    frame(KeyCode::Escape, true);
    frame(KeyCode::Escape, false);
    for (int i = 0; i < 90; ++i) frame();
  }
  double draws = 0, overlay_draws = 0, bytes = 0;
  for (auto _ : state) {
    frame();
    const FrameStats& s = w->backend().stats();
    draws += s.draw_calls;
    overlay_draws += s.overlay_draws;
    bytes += static_cast<double>(s.overlay_bytes);
  }
  const double n = std::max<double>(1, static_cast<double>(state.iterations()));
  state.counters["draws"] = draws / n;
  state.counters["ui_draws"] = overlay_draws / n;
  state.counters["ui_bytes"] = bytes / n;
  w->set_starts_input_frame(true);
  Engine::reset();
}

void BM_MenuScreenFrame(benchmark::State& state) { run_screen(state, Screen::Menu); }
BENCHMARK(BM_MenuScreenFrame)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_DuelScreenFrame(benchmark::State& state) { run_screen(state, Screen::Duel); }
BENCHMARK(BM_DuelScreenFrame)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_PauseScreenFrame(benchmark::State& state) { run_screen(state, Screen::Pause); }
BENCHMARK(BM_PauseScreenFrame)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(5);

// The CPU side of particles: 500 camera-facing quads, sorted back to front.
void BM_BuildParticleQuads(benchmark::State& state) {
  Engine::reset();
  auto& p = GameObject::create("Smoke").add_component<ParticleSystem>();
  p.emission_rate = 0;
  p.max_particles = 500;
  p.emit(500);
  SpriteBuilder b;
  for (auto _ : state) {
    b.begin(Mat4(1));
    b.add(p);
    benchmark::DoNotOptimize(b.vertices().data());
  }
  Engine::reset();
}
BENCHMARK(BM_BuildParticleQuads);

}  // namespace
