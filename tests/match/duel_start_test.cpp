// The first round of a duel starts at the match scene's own points, in
// whatever arena was drawn. Both players holding fire from the first moment
// must not be hit by their own first shells coming straight back.
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "arena/scene_manager.h"
#include "content/Content.h"
#include "content/arena/ArenaCatalog.h"
#include "platform/core/EventLog.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "support/EngineFixture.h"

namespace {

class DuelStartTest : public rbtest::EngineTest {
 protected:
  void TearDown() override {
    rb::Input::reset();
    rb::EventLog::capture(false);
    EngineTest::TearDown();
  }
};

TEST_F(DuelStartTest, HoldingFireFromTheStartDoesNotHitTheShooterAtOnceInAnyArena) {
  content::register_content({});
  std::vector<std::string> arenas;
  for (const auto& [name, entry] : content::arena::catalog()) arenas.push_back(name);
  ASSERT_GE(arenas.size(), 9u);
  for (const std::string& arena : arenas) {
    SCOPED_TRACE(arena);
    rb::Engine::reset();
    rb::Input::reset();
    rb::EventLog::capture(true);
    content::register_content({});
    scene_manager::playable = [arena](const std::string& name, bool) { return name == arena; };
    rb::SceneManager::load_now("2Player");
    rb::Input::key_event(rb::KeyCode::Q, true);
    rb::Input::key_event(rb::KeyCode::Space, true);
    step_seconds(4.5);  // the 3 s round start, then play

    std::map<int, double> first_shot;
    bool loaded = false;
    for (const auto& e : rb::EventLog::captured()) {
      if (e["event"] == "scene_loaded" && e["name"] == arena) loaded = true;
      if (e["event"] == "shot" && !first_shot.count(e["player"].get<int>()))
        first_shot[e["player"].get<int>()] = e["t"].get<double>();
    }
    ASSERT_TRUE(loaded);
    ASSERT_EQ(first_shot.size(), 2u) << "both tanks fire";
    for (const auto& e : rb::EventLog::captured()) {
      if (e["event"] != "hit") continue;
      const int player = e["player"].get<int>();
      // Two tank lengths of open floor there and back take a shell 0.42 s.
      EXPECT_GE(e["t"].get<double>() - first_shot[player], 0.4)
          << "player " << player << " was hit " << e["t"].get<double>() - first_shot[player]
          << " s after the first shot";
    }
  }
  content::register_content({});
}

}  // namespace
