// The single player's worst wave we plan for: wave 30, thirty computer
// tanks in the single-player arena hunting one player, headless, so a frame
// is the game logic, physics and navigation together. The player is moved
// to another start point every five seconds, so the crowd keeps driving;
// it cannot die, so the wave never ends. Run with --benchmark_repetitions=9
// for a median. Budget 1 ms a frame; measured 0.42 ms (median of nine, on
// 15 shared cores at load 35-40).
#include <benchmark/benchmark.h>

#include <vector>

#include "ai/StateController.h"
#include "content/Content.h"
#include "content/Registry.h"
#include "content/arena/ArenaBuilder.h"
#include "content/arena/ArenaCatalog.h"
#include "content/arena/ArenaReader.h"
#include "content/templates/Templates.h"
#include "match/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMesh.h"
#include "platform/store/Store.h"
#include "tank/TankHealth.h"
#include "tank/TankShooting.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kComputerTanks = 30;

using content::arena::ArenaData;
using content::arena::GridPos;

// Open cells on the computer's half, a cell apart so no two tanks start
// touching.
std::vector<rb::Vec3> computer_starts(const ArenaData& a) {
  std::vector<rb::Vec3> out;
  for (int r = 1; r < a.rows() - 1; r += 2)
    for (int c = a.cols() / 2; c < a.cols() - 1; c += 3) {
      bool clear = true;
      for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) clear = clear && !ArenaData::solid(a.at(GridPos{r + dr, c + dc}));
      if (clear) out.push_back(a.world(GridPos{r, c}));
    }
  return out;
}

struct Wave {
  rb::GameObject* player = nullptr;
  std::vector<rb::GameObject*> computers;
  std::vector<rb::Vec3> player_starts;
  int next_start = 0;
};

// Shells bounce into every tank, the computer's own included; topped up,
// all thirty-one stay in the wave.
void keep_alive(Wave& w) {
  w.player->get_component<Complete::TankHealth>()->m_CurrentHealth = 1e9f;
  for (rb::GameObject* t : w.computers) t->get_component<Complete::TankHealth>()->m_CurrentHealth = 1e9f;
}

bool start_wave(Wave& w) {
  rb::Engine::reset();
  rb::Application::set_headless(true);
  rb::Store::open_in_memory();
  rb::Random::seed(30);
  auto r = content::arena::read_arena_file(content::arena::levels_dir() + "/Level6.toml");
  if (!r.ok()) return false;
  const ArenaData& a = *r.arena;
  {
    rb::BuildScope scope;
    content::arena::build_arena(a);
    auto& gm = rb::GameObject::create("GameManager").add_component<Complete::GameManager>();
    gm.AI = true;
    gm.set_enabled(false);  // its flags only: the wave is set up here
  }
  rb::Engine::run_pending_starts();  // the arena's bake
  for (const auto& s : a.spawns)
    if (s.player == 1) w.player_starts.push_back(a.world(s.cell));
  const std::vector<rb::Vec3> starts = computer_starts(a);
  if (w.player_starts.empty() || static_cast<int>(starts.size()) < kComputerTanks) return false;

  w.player = &content::templates::tank().instantiate(w.player_starts[0], rb::quat_identity());
  auto list = make_transform_list();
  list->emplace_back(&w.player->transform());
  std::vector<StateController*> brains;
  for (int i = 0; i < kComputerTanks; ++i) {
    rb::GameObject& t = content::templates::computer_tank().instantiate(starts[i], rb::euler(0, 180, 0));
    t.get_component<Complete::TankShooting>()->m_PlayerNumber = 2;
    brains.push_back(t.get_component<StateController>());
    w.computers.push_back(&t);
  }
  rb::Engine::run_frame(kFrame);
  keep_alive(w);
  for (StateController* b : brains) b->SetupAI(true, list);
  return true;
}

void BM_Wave30Frame(benchmark::State& state) {
  static const bool registered = [] {
    rb::log::set_level(rb::LogLevel::Off);
    content::register_content(content::GameOptions{});
    return true;
  }();
  (void)registered;
  Wave w;
  if (!start_wave(w)) {
    state.SkipWithError("Level6 could not be set up for thirty tanks");
    return;
  }
  long frame = 0;
  for (auto _ : state) {
    if (++frame % 300 == 0) {
      state.PauseTiming();
      w.next_start = (w.next_start + 1) % static_cast<int>(w.player_starts.size());
      w.player->transform().set_position(w.player_starts[w.next_start]);
      keep_alive(w);
      state.ResumeTiming();
    }
    rb::Engine::run_frame(kFrame);
  }
  int active = 0;
  for (rb::GameObject* t : w.computers) active += t->active_in_hierarchy();
  state.counters["tanks_left"] = active;
  rb::Engine::reset();
}
BENCHMARK(BM_Wave30Frame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
