// The engine core's hot paths: a busy frame, copying and destroying
// templates, and weak-reference reads.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/Template.h"

using namespace rb;

namespace {

// Does next to nothing in its two hooks, so the frame benchmark measures mostly the cost of
// calling them.
struct Spinner : Component {
  float angle = 0;
  void on_frame() override { angle += 1.0f; }
  void on_physics_step() override { angle -= 0.5f; }
};

// The loop never ends, so its sequence stays alive for the whole run and mostly just waits.
struct Waiter : Component {
  Task wait_long() {
    for (;;) co_await wait_seconds(1000);
  }
};

void BM_FrameWith2000ComponentsAnd1000Sequences(benchmark::State& state) {
  Engine::reset();
  for (int i = 0; i < 1000; ++i) {
    auto& o = GameObject::create("o");
    o.add_component<Spinner>();
    o.add_component<Spinner>();
    auto& w = o.add_component<Waiter>();
    w.start_sequence(w.wait_long());
  }
  // One frame before the timing starts keeps the work of the very first frame out of the result.
  Engine::run_frame(1.0 / 60);
  for (auto _ : state) Engine::run_frame(1.0 / 60);
  Engine::reset();
}
BENCHMARK(BM_FrameWith2000ComponentsAnd1000Sequences)->Unit(benchmark::kMicrosecond);

// The template is a root with nine parts, and every third part becomes the parent of the next
// three: parts 0 to 2 hang from the root, 3 to 5 from part 2, and 6 to 8 from part 5. Copying
// therefore has to handle nested children, not just a flat list.
void BM_CopyAndDestroyTenObjectTemplate(benchmark::State& state) {
  Engine::reset();
  Template tpl("Tank", [](GameObject& root) {
    root.add_component<Spinner>();
    Transform* parent = &root.transform();
    for (int i = 0; i < 9; ++i) {
      auto& child = GameObject::create("part", parent);
      child.add_component<Spinner>();
      if (i % 3 == 2) parent = &child.transform();
    }
  });
  const int batch = 10000;
  for (auto _ : state) {
    for (int i = 0; i < batch; ++i) destroy(tpl.instantiate(Vec3(i, 0, 0), quat_identity()));
    // Runs inside the timed loop, so whatever destroy() leaves for the frame to finish is counted
    // too.
    Engine::run_frame(1.0 / 60);
  }
  state.SetItemsProcessed(state.iterations() * batch);
  Engine::reset();
}
BENCHMARK(BM_CopyAndDestroyTenObjectTemplate)->Unit(benchmark::kMillisecond);

void BM_100kWeakReferenceReads(benchmark::State& state) {
  Engine::reset();
  std::vector<Ref<GameObject>> refs;
  for (int i = 0; i < 1000; ++i) refs.emplace_back(GameObject::create("o"));
  // Destroys objects 0, 2, 4 and so on, so the reads below meet live and dead references in turn.
  for (int i = 0; i < 500; ++i) destroy(*refs[i * 2]);
  Engine::run_frame(1.0 / 60);
  for (auto _ : state) {
    int alive = 0;
    for (int k = 0; k < 100; ++k)
      for (auto& r : refs) alive += r ? 1 : 0;
    // Keeps the count in use, as the compiler could otherwise drop the reads being measured.
    benchmark::DoNotOptimize(alive);
  }
  Engine::reset();
}
BENCHMARK(BM_100kWeakReferenceReads)->Unit(benchmark::kMicrosecond);

}  // namespace
