/*
 * Follows a scene change from the request to the loaded scene: the router hands the name to the
 * LevelChanger, whose fade must end before the scene is loaded. The target scenes are stubs that
 * only count how often they are built, which tells one load from none or from two. The startup
 * scene is checked as well; it reaches the menu without a fade.
 */
#include <gtest/gtest.h>

#include "arena/LevelChanger.h"
#include "arena/enter_redirect.h"
#include "arena/redirect_scence.h"
#include "content/arena/Fader.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "support/EngineFixture.h"

using namespace rbtest;

namespace {

class SceneChangeTest : public EngineTest {
 protected:
  // Reading a name that was never built adds it with a count of 0, so the tests can compare
  // without looking it up first.
  std::map<std::string, int> builds;
  void SetUp() override {
    EngineTest::SetUp();
    rb::SceneManager::reset();
    for (const char* name : {"MobilMenu", "2Player", "MainMenu"})
      rb::SceneManager::register_scene(name, [this, n = std::string(name)](rb::Scene&) { ++builds[n]; });
  }
  // A scene with the fader and a router, as the menus have.
  redirect_scence* router = nullptr;
  // The router is set while load_now() builds the scene and belongs to that scene, so use it only
  // until the next scene replaces the menu.
  void build_menu() {
    rb::SceneManager::register_scene("Menu", [this](rb::Scene&) {
      auto& canvas = rb::ui::make_canvas("Menu");
      router = &canvas.add_component<redirect_scence>();
      router->load = &content::arena::make_fader(canvas.transform());
    });
    rb::SceneManager::load_now("Menu");
    step();
  }
};

}  // namespace

TEST_F(SceneChangeTest, FadeEndsOnceAndLoadsTheScene) {
  build_menu();
  LevelChanger* changer = router->load.get();
  ASSERT_NE(changer, nullptr);
  EXPECT_FALSE(changer->loading->game_object().active_self());
  router->redirect("2Player");
  EXPECT_EQ(changer->level_name, "2Player");
  step_seconds(content::arena::kFadeSeconds * 0.5);
  EXPECT_EQ(builds["2Player"], 0);  // still fading
  EXPECT_EQ(rb::SceneManager::active_scene_name(), "Menu");
  step_seconds(content::arena::kFadeSeconds + 0.5);
  EXPECT_EQ(builds["2Player"], 1);
  EXPECT_EQ(rb::SceneManager::active_scene_name(), "2Player");
  // Another second of frames shows that a finished fade does not load its scene again.
  step_seconds(1);
  EXPECT_EQ(builds["2Player"], 1);
}

TEST_F(SceneChangeTest, MainMenuRequestsLandInMobilMenu) {
  build_menu();
  router->redirect("MainMenu");
  step_seconds(content::arena::kFadeSeconds + 0.3);
  EXPECT_EQ(rb::SceneManager::active_scene_name(), "MobilMenu");
  // MainMenu is registered too, so a count of 0 means that the name was exchanged, not that the
  // load failed.
  EXPECT_EQ(builds["MainMenu"], 0);
}

TEST_F(SceneChangeTest, StartupGoesStraightToTheMenu) {
  rb::SceneManager::register_scene("Startup", [](rb::Scene&) {
    rb::GameObject::create("Enter").add_component<enter_redirect>();
  });
  rb::SceneManager::load_now("Startup");
  step();
  EXPECT_EQ(rb::SceneManager::active_scene_name(), "MobilMenu");
  EXPECT_EQ(builds["MobilMenu"], 1);
}
