#include <gtest/gtest.h>

#include <map>

#include "arena/NightLight.h"
#include "arena/scence_type.h"
#include "arena/ArenaFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/Light.h"
#include "platform/store/Store.h"
#include "platform/ui/UiBuild.h"

using namespace rbtest;

namespace {

struct MatchScene {
  rb::Image* overlay = nullptr;
  rb::Image* logo = nullptr;
};

// A match scene with just the scene loader, its overlay and logo.
MatchScene register_match(const std::string& name) {
  static MatchScene last;
  rb::SceneManager::register_scene(name, [](rb::Scene&) {
    auto& canvas = rb::ui::make_canvas("HUD");
    auto& loader = rb::GameObject::create("SceneManager").add_component<scene_manager>();
    last.overlay = &rb::ui::make_image(canvas.transform(), "Loading", {0.5f, 0.5f}, {0, 0}, {100, 100});
    last.logo = &rb::ui::make_image(canvas.transform(), "Logo", {0.5f, 0.5f}, {0, 0}, {100, 100});
    loader.loading_panel = last.overlay;
    loader.two_logo = last.logo;
  });
  return {};
}

std::map<std::string, int> draws(int n) {
  std::map<std::string, int> seen;
  for (int i = 0; i < n; ++i) {
    scene_manager::manager->get_random();
    ++seen[scene_manager::manager->load_scene_name];
  }
  return seen;
}

bool loaded(const std::string& name) { return rb::SceneManager::get_scene(name) != nullptr; }

}  // namespace

TEST_F(ArenaTest, ArenaChoiceDependsOnTheMatchScene) {
  register_arenas();
  register_match("1Player");
  register_match("2Player");
  rb::Random::seed(7);

  rb::SceneManager::load_now("1Player");
  auto single = draws(200);
  EXPECT_EQ(single.size(), 1u);
  EXPECT_EQ(single["Level6"], 200);

  rb::SceneManager::load_now("2Player");
  auto duel = draws(9000);
  EXPECT_EQ(duel.size(), 9u);
  for (int n = 2; n <= 10; ++n) {
    const int count = duel["Level" + std::to_string(n)];
    EXPECT_GT(count, 850) << n;
    EXPECT_LT(count, 1150) << n;
  }
}

TEST_F(ArenaTest, RefusedArenasAreReplacedByOnePlayableDraw) {
  register_arenas();
  register_match("1Player");
  register_match("2Player");
  rb::log::capture(true);
  rb::Random::seed(3);
  // As if the files of Level3 and Level4 had failed, and Level6 had no
  // player-1 point far enough left: only Level8 hosts the single player.
  scene_manager::playable = [](const std::string& name, bool single) {
    if (name == "Level3" || name == "Level4") return false;
    return !single || name == "Level8";
  };
  rb::SceneManager::load_now("2Player");
  auto duel = draws(3000);
  EXPECT_EQ(duel.count("Level3"), 0u);
  EXPECT_EQ(duel.count("Level4"), 0u);
  EXPECT_EQ(duel.size(), 7u);

  rb::SceneManager::load_now("1Player");
  auto single = draws(50);
  EXPECT_EQ(single.size(), 1u);
  EXPECT_EQ(single["Level8"], 50);
  EXPECT_NE(rb::log::captured().find("\"Level6\" is not playable in the single-player mode; loading \"Level8\""),
            std::string::npos);

  // Nothing playable at all: one clear line, no endless redraw.
  scene_manager::playable = [](const std::string&, bool) { return false; };
  scene_manager::manager->get_random();
  EXPECT_NE(rb::log::captured().find("no arena is playable in the single-player mode"), std::string::npos);
  rb::log::capture(false);
}

TEST_F(ArenaTest, ArenaLoadsOnTopWithTheOverlayUntilItIsIn) {
  register_arenas();
  register_match("2Player");
  rb::Store::set_int("night_mode", 1);
  rb::SceneManager::load_now("2Player");
  scene_manager* loader = scene_manager::manager.get();
  ASSERT_NE(loader, nullptr);
  rb::GameObject& overlay = loader->loading_panel->game_object();
  EXPECT_TRUE(overlay.active_self());
  const std::string first = loader->load_scene_name;
  EXPECT_FALSE(loaded(first));

  step();  // the first frame dims the logo from the stored setting; the load finishes at its end
  EXPECT_TRUE(loaded(first));
  EXPECT_TRUE(loaded("2Player"));
  EXPECT_FALSE(overlay.active_self());
  // The loader's own night flag is off, so the logo is back at full light.
  EXPECT_EQ(loader->two_logo->color, rb::Color(1, 1, 1, 1));
  step();
  // The theme's first frame ran after the loader's and follows the stored setting.
  ASSERT_TRUE(scence_type::theme);
  EXPECT_NEAR(glm::distance(scence_type::theme->directional_light->transform().euler_angles(), kNightSun), 0, 1e-3);
  EXPECT_TRUE(scence_type::theme->torchs->active_self());
}

TEST_F(ArenaTest, LogoIsDimmedBeforeTheArenaArrives) {
  register_arenas();
  register_match("2Player");
  rb::Store::set_int("night_mode", 1);
  rb::SceneManager::load_now("2Player");
  rb::Engine::run_pending_starts();
  EXPECT_EQ(scene_manager::manager->two_logo->color, rb::Color(0.5f, 0.5f, 0.5f, 1));
}

TEST_F(ArenaTest, ExchangeUnloadsTheOldArenaAndLoadsANewOne) {
  register_arenas();
  register_match("2Player");
  rb::Random::seed(11);
  rb::SceneManager::load_now("2Player");
  step(2);
  scene_manager* loader = scene_manager::manager.get();
  const std::string old_name = loader->load_scene_name;
  rb::Ref<rb::GameObject> old_root = rb::GameObject::find(old_name);
  ASSERT_TRUE(old_root);

  for (int round = 0; round < 6; ++round) {
    loader->clear_scene();
    loader->get_scene();
    EXPECT_TRUE(loader->loading_panel->game_object().active_self());
    step();
    EXPECT_FALSE(loader->loading_panel->game_object().active_self());
    EXPECT_TRUE(loaded(loader->load_scene_name));
    // Exactly one arena on top of the match scene, even when the same one
    // was drawn again.
    EXPECT_EQ(rb::SceneManager::loaded_scenes().size(), 2u);
    EXPECT_EQ(rb::GameObject::find_objects_of_type<scence_type>().size(), 1u);
  }
  EXPECT_FALSE(old_root);
}
