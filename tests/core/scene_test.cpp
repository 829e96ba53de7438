/*
 * Tests how SceneManager loads, adds, replaces and unloads scenes. The builder of a registered
 * scene creates one root object named after it, so looking up that name shows whether the scene's
 * contents exist. Asynchronous requests only queue work; step() runs the frame that carries them
 * out, so a check made before it still sees the old state.
 */
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "support/EngineFixture.h"

using namespace rb;

namespace {
class SceneTest : public rbtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    for (const char* n : {"Menu", "Match", "Level2", "Level3"})
      SceneManager::register_scene(n, [n = std::string(n)](Scene&) { GameObject::create(n + "-root"); });
  }
};
}  // namespace

TEST_F(SceneTest, AdditiveLoadsKeepTheActiveSceneAndUnloadTakesOnlyThatScenesObjects) {
  SceneManager::load_now("Match");
  auto op = SceneManager::load_scene_async("Level2", LoadMode::Additive);
  step();
  EXPECT_TRUE(op->done);
  EXPECT_EQ(SceneManager::active_scene_name(), "Match");
  EXPECT_NE(GameObject::find("Level2-root"), nullptr);
  // Objects made later go into the active scene, not the arena.
  EXPECT_EQ(GameObject::create("spawned").scene()->name(), "Match");
  // Both requests are carried out by the same step. "spawned" survives because it belongs to
  // Match, not to the scene being unloaded.
  SceneManager::unload_scene_async("Level2");
  SceneManager::load_scene_async("Level3", LoadMode::Additive);
  step();
  EXPECT_EQ(GameObject::find("Level2-root"), nullptr);
  EXPECT_NE(GameObject::find("Level3-root"), nullptr);
  EXPECT_NE(GameObject::find("Match-root"), nullptr);
  EXPECT_NE(GameObject::find("spawned"), nullptr);
}

TEST_F(SceneTest, ReplacingLoadClearsEverythingAndCancelsPendingRequests) {
  SceneManager::load_now("Match");
  auto additive = SceneManager::load_scene_async("Level2", LoadMode::Additive);
  // Without a LoadMode the load replaces what is there, so it also drops the additive request
  // queued before it in the same frame.
  auto menu = SceneManager::load_scene_async("Menu");
  step();
  EXPECT_TRUE(menu->done);
  EXPECT_FALSE(additive->done);
  EXPECT_TRUE(additive->cancelled);
  EXPECT_EQ(SceneManager::active_scene_name(), "Menu");
  EXPECT_EQ(GameObject::find("Match-root"), nullptr);
  EXPECT_EQ(GameObject::find("Level2-root"), nullptr);
}

TEST_F(SceneTest, LoadsFinishAtTheEndOfTheFrameWhateverTheTimeScale) {
  SceneManager::load_now("Match");
  Time::set_time_scale(0);
  auto op = SceneManager::load_scene_async("Level2", LoadMode::Additive);
  EXPECT_FALSE(op->done);
  step();
  EXPECT_TRUE(op->done);
  EXPECT_EQ(Time::time_scale(), 0.0f) << "the time scale survives loads";
}

TEST_F(SceneTest, UnknownSceneLogsAndNeverCompletes) {
  log::capture(true);
  auto op = SceneManager::load_scene_async("Level99", LoadMode::Additive);
  step();
  // The operation stays not done, so code that waits for done alone would wait forever on a
  // misspelt name.
  EXPECT_FALSE(op->done);
  EXPECT_NE(log::captured().find("Level99"), std::string::npos);
  log::capture(false);
}
