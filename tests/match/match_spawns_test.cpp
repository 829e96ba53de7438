// The match scene's own spawn points hold the first round's tanks before any
// arena has loaded, so they must be clear floor in every shipped arena, and
// the built-in arena must stand in when no arena file is accepted.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "arena/scene_manager.h"
#include "content/Content.h"
#include "content/arena/ArenaCatalog.h"
#include "content/scenes/BuiltinArena.h"
#include "content/scenes/MatchSpawns.h"
#include "match/GameManager.h"
#include "platform/core/EventLog.h"
#include "platform/core/Scene.h"
#include "support/EngineFixture.h"

namespace {

// Half the tank's footprint, with room to turn on the spot.
constexpr float kTankClearance = 1.5f;

TEST(MatchSpawns, EveryShippedArenaHasClearFloorUnderTheMatchSpawnPoints) {
  content::arena::load_catalog(content::arena::levels_dir());
  ASSERT_FALSE(content::arena::catalog().empty());
  for (const auto& [name, entry] : content::arena::catalog()) {
    const auto& a = entry.data;
    for (const auto& spawn : content::scenes::kMatchSpawns) {
      const rb::Vec3 p = spawn.position;
      SCOPED_TRACE(name + " at " + std::to_string(p.x) + "," + std::to_string(p.z));
      const rb::Vec3 lo = a.world({0, 0}), hi = a.world({a.rows() - 1, a.cols() - 1});
      EXPECT_TRUE(p.x >= lo.x && p.x <= hi.x && p.z >= lo.z && p.z <= hi.z) << "outside the maze";
      for (int r = 0; r < a.rows(); ++r)
        for (int c = 0; c < a.cols(); ++c) {
          if (!content::arena::ArenaData::solid(a.at({r, c}))) continue;
          const rb::Vec3 w = a.world({r, c});
          const float reach = a.cell_size / 2 + kTankClearance;
          EXPECT_FALSE(std::abs(w.x - p.x) < reach && std::abs(w.z - p.z) < reach)
              << "solid cell at row " << r + 1 << ", column " << c + 1;
        }
    }
  }
}

class BuiltinArenaTest : public rbtest::EngineTest {};

TEST_F(BuiltinArenaTest, WithNoArenaFileTheDuelPlaysTheBuiltInArena) {
  rb::EventLog::capture(true);
  content::register_content({});
  const auto empty = std::filesystem::temp_directory_path() / "rebound-no-arenas";
  std::filesystem::create_directories(empty);
  content::arena::load_catalog(empty.string());
  ASSERT_TRUE(content::scenes::register_builtin_arena_if_none());

  rb::SceneManager::load_now("2Player");
  step(2);
  auto* gm = Complete::GameManager::manager.get();
  ASSERT_TRUE(gm);
  EXPECT_EQ(scene_manager::manager->load_scene_name, content::scenes::kBuiltinArenaName);
  EXPECT_FALSE(gm->p1_spawn_position.empty()) << "the arena's spawn points took over";
  EXPECT_FALSE(gm->p2_spawn_position.empty());

  // A draw exchanges the arena for the same one and brings both tanks back.
  step_seconds(3.1);
  for (auto& rec : gm->m_Tanks) rec->m_Instance->set_active(false);
  step_seconds(3.2);
  EXPECT_EQ(gm->m_RoundNumber, 2);
  for (auto& rec : gm->m_Tanks) EXPECT_TRUE(rec->m_Instance->active_self());
  int arena_loads = 0;
  for (auto& e : rb::EventLog::captured())
    arena_loads += e["event"] == "scene_loaded" && e["name"] == content::scenes::kBuiltinArenaName;
  EXPECT_EQ(arena_loads, 2);
  rb::EventLog::capture(false);

  // With the files back, the built-in arena stands aside (and the real
  // arenas are registered again for the tests that follow).
  content::register_content({});
  EXPECT_FALSE(content::scenes::register_builtin_arena_if_none());
  std::filesystem::remove_all(empty);
}

}  // namespace
