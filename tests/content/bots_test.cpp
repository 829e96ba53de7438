// --bots: which match scenes get an autopilot, for which players.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/Registry.h"
#include "autopilot/Autopilot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "support/EngineFixture.h"

namespace {

struct BotsCase {
  const char* bots;
  const char* scene;
  rb::LoadMode mode;
  std::vector<int> players;  // of the autopilots made, in order
};

class InstallBots : public rbtest::EngineTest, public ::testing::WithParamInterface<BotsCase> {};

TEST_P(InstallBots, GivesAnAutopilotToTheChosenPlayersOfAMatchScene) {
  const BotsCase& c = GetParam();
  // Empty stand-ins: only the scene's name matters here.
  for (const char* name : {"2Player", "1Player", "Level4", "MobilMenu"})
    rb::SceneManager::register_scene(name, [](rb::Scene&) { rb::GameObject::create("Something"); });
  content::install_bots(content::GameOptions{c.bots});
  if (c.mode == rb::LoadMode::Additive) rb::SceneManager::load_now("MobilMenu");
  rb::SceneManager::load_now(c.scene, c.mode);

  std::vector<int> players;
  for (Autopilot* a : rb::GameObject::find_objects_of_type<Autopilot>()) players.push_back(a->player_number);
  std::sort(players.begin(), players.end());
  EXPECT_EQ(players, c.players);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InstallBots,
    ::testing::Values(BotsCase{"both", "2Player", rb::LoadMode::Single, {1, 2}},
                      BotsCase{"1", "2Player", rb::LoadMode::Single, {1}},
                      BotsCase{"2", "2Player", rb::LoadMode::Single, {2}},
                      BotsCase{"", "2Player", rb::LoadMode::Single, {}},
                      // Single player has only player 1 to drive.
                      BotsCase{"both", "1Player", rb::LoadMode::Single, {1}},
                      BotsCase{"2", "1Player", rb::LoadMode::Single, {}},
                      // Menus and arenas (loaded on top of a match) get none.
                      BotsCase{"both", "MobilMenu", rb::LoadMode::Single, {}},
                      BotsCase{"both", "Level4", rb::LoadMode::Additive, {}}),
    [](const auto& info) {
      std::string n = std::string(info.param.bots) + "_" + info.param.scene;
      return n[0] == '_' ? "none" + n : n;
    });

}  // namespace
