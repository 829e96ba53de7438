// The physics world under an arena's load: one step with 40 driven tanks
// and 200 bouncing shells in the benchmark maze, and a burst of sight casts.
// Medians on the development machine (shared with parallel builds): a step
// 0.33 to 0.35 ms (the shells take two sub-steps), 1,000 casts 0.85 to
// 0.86 ms (about 4,900 instructions a cast under callgrind).
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchMaze.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

using namespace rb;

namespace {

// Drives a tank the way the game does (position moves), turning when it
// runs into something.
struct Driver : Component {
  Rigidbody* body = nullptr;
  float heading = 0;
  void on_physics_step() override {
    body->move_rotation(angle_axis(heading, kVecUp));
    body->move_position(body->position() + angle_axis(heading, kVecUp) * kVecForward * (12 * Time::delta_time()));
  }
  void on_contact_began(const Contact&) override { heading += 90; }
};

Vec3 free_spot() {
  // Cell centres of the maze's 5-unit grid are never inside a wall.
  const float x = -27.5f + 5.0f * static_cast<float>(Random::range_int(0, 12));
  const float z = -12.5f + 5.0f * static_cast<float>(Random::range_int(0, 6));
  return Vec3(x + Random::range_float(-1, 1), 0, z + Random::range_float(-1, 1));
}

void arena_with_traffic() {
  Engine::reset();
  bench::build_maze();
  for (int i = 0; i < 40; ++i) {
    auto& o = GameObject::create("tank");
    o.set_layer(Layers::kPlayers);
    o.transform().set_position(free_spot() + Vec3(0, 0.6f, 0));
    o.add_component<BoxCollider>(Vec3(1.5f, 1, 2));
    auto& b = o.add_component<Rigidbody>();
    b.set_mass(5);
    b.set_drag(2);
    b.set_constraints(84);
    auto& d = o.add_component<Driver>();
    d.body = &b;
    d.heading = 90.0f * static_cast<float>(Random::range_int(0, 4));
  }
  for (int i = 0; i < 200; ++i) {
    auto& o = GameObject::create("shell");
    o.transform().set_position(free_spot() + Vec3(0, 0.5f, 0));
    auto& c = o.add_component<SphereCollider>(0.2f);
    c.set_bounciness(1);
    c.set_friction(0);
    auto& b = o.add_component<Rigidbody>();
    b.set_use_gravity(false);
    b.set_constraints(RigidbodyConstraints::FreezePositionY);
    const Vec2 dir = glm::normalize(Random::inside_unit_circle() + Vec2(0.01f, 0));
    b.set_velocity(Vec3(dir.x, 0, dir.y) * 15.0f);
  }
  // Settle, so the figure is a running arena, not its first step.
  for (int i = 0; i < 50; ++i) Engine::run_frame(Time::kFixedStep);
}

void BM_PhysicsStep_40Tanks_200Shells(benchmark::State& state) {
  arena_with_traffic();
  for (auto _ : state) Engine::run_frame(Time::kFixedStep);  // exactly one physics step
  Engine::reset();
}
BENCHMARK(BM_PhysicsStep_40Tanks_200Shells)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SphereCasts_1000(benchmark::State& state) {
  arena_with_traffic();
  std::vector<Vec3> from, dir;
  Random::seed(11);
  for (int i = 0; i < 1000; ++i) {
    from.push_back(free_spot() + Vec3(0, 0.6f, 0));
    const Vec2 d = glm::normalize(Random::inside_unit_circle() + Vec2(0.01f, 0));
    dir.emplace_back(d.x, 0, d.y);
  }
  for (auto _ : state) {
    int hits = 0;
    RaycastHit hit;
    for (int i = 0; i < 1000; ++i) hits += Physics::sphere_cast(from[i], 1.0f, dir[i], hit, 60);
    benchmark::DoNotOptimize(hits);
  }
  Engine::reset();
}
BENCHMARK(BM_SphereCasts_1000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
