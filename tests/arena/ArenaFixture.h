#pragma once
// Small arenas for the scene-flow tests: read from text like the shipped
// files and registered under the names the scene loader draws.
#include <string>

#include "arena/scene_manager.h"
#include "content/arena/ArenaBuilder.h"
#include "content/arena/ArenaReader.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "support/EngineFixture.h"

namespace rbtest {

// Two points a side (player 1's at z = -10 and -6), two bonus points, a
// patrol pair, a torch, a planter and a sliding wall.
inline const char* kSmallArena = R"(map = """
.1..a...+.....2.
................
..%...A....^....
......A.........
.1..b.......+.2.
"""
[gate.A]
end = [0, 2]
time = 3
)";

inline content::arena::ArenaData small_arena(const std::string& name, const char* text = kSmallArena) {
  auto r = content::arena::read_arena(text, name + ".toml");
  EXPECT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors[0].message());
  return r.ok() ? *r.arena : content::arena::ArenaData{};
}

// Registers "Level2" .. "Level10" as small arenas.
inline void register_arenas() {
  for (int n = 2; n <= 10; ++n) {
    const std::string name = "Level" + std::to_string(n);
    rb::SceneManager::register_scene(name, [data = small_arena(name)](rb::Scene&) { content::arena::build_arena(data); });
  }
}

class ArenaTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    rb::SceneManager::reset();
    scene_manager::playable = nullptr;
  }
  void TearDown() override {
    scene_manager::playable = nullptr;
    EngineTest::TearDown();
  }
};

}  // namespace rbtest
