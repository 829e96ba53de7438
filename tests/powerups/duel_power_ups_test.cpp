// Power-ups in the real "2Player" scene: the spawner on the match
// controller, the arena's bonus points, the display over the tanks, and the
// round end clearing what lies in the arena.
#include "content/Content.h"
#include "match/GameManager.h"
#include "platform/core/EventLog.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "powerups/PowerUpFixture.h"

namespace rbtest {
namespace {

class DuelPowerUpTest : public PowerUpTest {
 protected:
  Complete::GameManager* gm = nullptr;

  void SetUp() override {
    PowerUpTest::SetUp();
    rb::Input::reset();
    rb::Input::set_screen_size({1280, 720});
    content::register_content({});
    rb::SceneManager::load_now("2Player");
    step(2);
    gm = Complete::GameManager::manager.get();
    ASSERT_TRUE(gm);
  }
  void TearDown() override {
    rb::Input::reset();
    PowerUpTest::TearDown();
  }
};

TEST_F(DuelPowerUpTest, BonusesComeToTheArenasPointsAndTheRoundEndClearsThem) {
  bonus_manager* spawner = gm->game_object().get_component<bonus_manager>();
  ASSERT_NE(spawner, nullptr);
  EXPECT_EQ(bonus_manager::mngr.get(), spawner);
  ASSERT_TRUE(bonus_canvas::bc);
  EXPECT_TRUE(bonus_canvas::bc->p1.muzzle.speed_bonus);  // the duel has speed bonuses
  step_seconds(gm->m_StartDelay + 3 * spawner->max_time + 0.2);
  ASSERT_TRUE(bonus_spawn::spawn) << "the arena carries its bonus points";
  EXPECT_GE(bonus_spawn::spawn->positions.size(), 4u);
  const auto spawned = events("bonus_spawned");
  ASSERT_GE(spawned.size(), 3u);
  for (const auto& e : spawned) {
    const int point = e["point"];
    ASSERT_GE(point, 0);
    ASSERT_LT(point, static_cast<int>(bonus_spawn::spawn->positions.size()));
  }
  // Nobody has driven (no input): every pickup still lies there.
  ASSERT_EQ(spawner->parent->child_count(), spawned.size());
  EXPECT_FALSE(bonus_spawn::spawn->spawned_count.empty());
  // One tank out: the round (and the duel) ends.
  gm->m_Tanks[1]->m_Instance->set_active(false);
  step(3);
  EXPECT_TRUE(gm->ending);
  EXPECT_TRUE(bonus_spawn::spawn->spawned_count.empty());
  size_t left = 0;
  for (rb::Transform* c : spawner->parent->children())
    if (!c->game_object().destroy_requested()) ++left;
  EXPECT_EQ(left, 0u);
  // The display is gone for the rest of the match.
  EXPECT_FALSE(bonus_canvas::bc->game_object().active_self());
  EXPECT_FALSE(bonus_canvas::bc->p1.player->transform().child(0).game_object().active_self());
}

}  // namespace
}  // namespace rbtest
