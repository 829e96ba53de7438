// The interface's per-frame cost: laying out and building the vertices of a
// 200-element screen (what the overlay uploads), hit-testing it, and a whole
// engine frame with a pointer moving over it; and making every icon at
// start-up.
#include <benchmark/benchmark.h>

#include <string>

#include "content/icons/Icons.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiRenderer.h"

using namespace rb;

namespace {

// 200 elements in ten panels, like a busy HUD: 80 images (panels and
// icons), 60 labels with markup, 40 labelled buttons, 20 health-bar sliders.
std::vector<Text*> build_hud() {
  std::vector<Text*> texts;
  GameObject& canvas = ui::make_canvas("HUD");
  for (int p = 0; p < 10; ++p) {
    GameObject& panel = ui::make_image(canvas.transform(), "Panel", {0, 0}, {20.0f + (p % 5) * 250, 20.0f + (p / 5) * 350},
                                       {230, 330}, nullptr, Color(0, 0, 0, 0.5f))
                            .game_object();
    for (int i = 0; i < 7; ++i)
      ui::make_image(panel.transform(), "Icon", {0, 1}, {10.0f + i * 30, -10}, {28, 28},
                     content::icons::get(static_cast<content::icons::Icon>(i)));
    for (int i = 0; i < 6; ++i)
      texts.push_back(&ui::make_text(panel.transform(), "Label", {0, 1}, {10, -50.0f - i * 30}, {210, 28},
                                     "Score <color=#FFD23F>" + std::to_string(i * 7) + "</color>", 20));
    for (int i = 0; i < 4; ++i)
      ui::make_button(panel.transform(), "Button", {0, 0}, {10.0f + (i % 2) * 110, 10.0f + (i / 2) * 50}, {100, 40},
                      "Press");
    for (int i = 0; i < 2; ++i)
      ui::make_slider(panel.transform(), "Health", {0, 0}, {10, 120.0f + i * 30}, {210, 16}).set_value(0.6f);
  }
  return texts;
}

void BM_BuildHud200(benchmark::State& state) {
  Engine::reset();
  Input::set_screen_size({1280, 720});
  const std::vector<Text*> texts = build_hud();
  Engine::run_frame(1.0 / 60);
  const bool changing = state.range(0) != 0;
  UiMeshBuilder mesh;
  int n = 0;
  for (auto _ : state) {
    // A score or countdown changes somewhere most frames: re-lay out a few texts.
    if (changing)
      for (int i = 0; i < 10; ++i) texts[static_cast<size_t>((n + i) % texts.size())]->text = "Kills " + std::to_string(n + i);
    ++n;
    UiRenderer::build(mesh, {1280, 720});
    benchmark::DoNotOptimize(mesh.indices().data());
    benchmark::DoNotOptimize(EventSystem::raycast({640, 360}));
  }
  state.counters["triangles"] = static_cast<double>(mesh.indices().size() / 3);
  state.counters["draw_calls"] = static_cast<double>(mesh.commands().size());
  Engine::reset();
}
BENCHMARK(BM_BuildHud200)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A frame of the engine with the HUD and a mouse moving over it: pointer
// events, hover changes and the buttons' looks.
void BM_FrameHud200WithPointer(benchmark::State& state) {
  Engine::reset();
  Input::set_screen_size({1280, 720});
  build_hud();
  Engine::run_frame(1.0 / 60);
  UiMeshBuilder mesh;
  int n = 0;
  for (auto _ : state) {
    Input::begin_frame();
    Input::pointer({-1, PointerPhase::Move, Vec2(static_cast<float>((n * 37) % 1280), static_cast<float>((n * 11) % 720))});
    ++n;
    Engine::run_frame(1.0 / 60);
    UiRenderer::build(mesh, {1280, 720});
    benchmark::DoNotOptimize(mesh.indices().data());
  }
  Engine::reset();
}
BENCHMARK(BM_FrameHud200WithPointer)->Unit(benchmark::kMicrosecond);

void BM_MakeAllIcons(benchmark::State& state) {
  for (auto _ : state) {
    content::icons::clear();
    content::icons::make_all();
  }
  content::icons::clear();
}
BENCHMARK(BM_MakeAllIcons)->Unit(benchmark::kMillisecond);

}  // namespace
