// The tank's own costs: making a copy of the tank template (its created,
// enabled and first-frame steps included), and frames of several tanks
// turning and firing on open ground, shells bouncing and returning.
#include <benchmark/benchmark.h>

#include <vector>

#include "content/templates/Templates.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/store/Store.h"
#include "tank/Skidmarks.h"
#include "tank/TankHealth.h"
#include "tank/TankMovement.h"
#include "tank/TankShooting.h"
#include "tank/WheelSkid.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

void fresh_engine() {
  rb::Engine::reset();
  rb::Application::set_headless(true);
  rb::Store::open_in_memory();
  rb::Random::seed(1);
  rb::log::set_level(rb::LogLevel::Error);
  rb::BuildScope scope;
  auto& ground = rb::GameObject::create("Ground");
  ground.add_component<rb::BoxCollider>(rb::Vec3(400, 1, 400), rb::Vec3(0, -0.51f, 0));
}

void BM_TankCopy(benchmark::State& state) {
  fresh_engine();
  const rb::Template& tank = content::templates::tank();
  for (auto _ : state) {
    rb::GameObject& t = tank.instantiate(rb::Vec3(0), rb::quat_identity());
    rb::Engine::run_frame(kFrame);  // its first-frame steps
    // Its track-mark renderer and prepared explosion live on their own (for
    // the scene's life in a match); here they go with the tank.
    auto* move = t.get_component<Complete::TankMovement>();
    if (move && move->skid1 && move->skid1->skidmarksController)
      rb::destroy(move->skid1->skidmarksController->game_object());
    if (auto* health = t.get_component<Complete::TankHealth>()) rb::destroy(health->destroying_particle.get());
    rb::destroy(t);
    rb::Engine::run_frame(kFrame);
  }
  rb::Engine::reset();
}
BENCHMARK(BM_TankCopy)->Unit(benchmark::kMicrosecond);

void BM_TanksFiring(benchmark::State& state) {
  fresh_engine();
  std::vector<Complete::TankShooting*> guns;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    rb::GameObject& t = content::templates::tank().instantiate(rb::Vec3(8.0f * (i % 4), 0, 8.0f * (i / 4)),
                                                               rb::euler(0, 45.0f * i, 0));
    guns.push_back(t.get_component<Complete::TankShooting>());
  }
  rb::Engine::run_frame(kFrame);
  for (auto _ : state) {
    for (auto* g : guns) {
      g->transform().rotate(rb::Vec3(0, 2, 0));
      g->Fire();
    }
    rb::Engine::run_frame(kFrame);
  }
  rb::Engine::reset();
}
BENCHMARK(BM_TanksFiring)->Arg(2)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace
