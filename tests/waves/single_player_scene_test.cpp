// The real "1Player" scene, loaded in-process with the real tanks and the
// single-player arena: its wiring, and waves played by switching computer
// tanks off, so that wave n is fought against n of them, the earlier ones
// back at full health.
#include <nlohmann/json.hpp>
#include <set>

#include "ai/StateController.h"
#include "arena/scene_manager.h"
#include "content/Content.h"
#include "controls/mobile_controller.h"
#include "match/GameManager.h"
#include "platform/core/EventLog.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "tank/TankHealth.h"
#include "waves/round_controller.h"

namespace {

using Complete::GameManager;

// Plays the scene through its own objects: SetUp loads it and keeps the match and wave
// controllers, and the tests step the engine and read progress from the captured event log. The
// log covers the whole test, so event counts add up from wave to wave.
class SinglePlayerSceneTest : public rbtest::EngineTest {
 protected:
  GameManager* gm = nullptr;
  round_controller* rc = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    rb::Input::reset();
    rb::Input::set_screen_size({1280, 720});
    // Capture starts before the scene loads, so no event from the load or the first steps is
    // missed by count().
    rb::EventLog::capture(true);
    content::register_content({});
    rb::SceneManager::load_now("1Player");
    step(2);
    gm = GameManager::manager.get();
    // The cast gives null if the wave state is some other type, and the assertion below then fails
    // in SetUp, which makes GoogleTest skip the test body.
    rc = dynamic_cast<round_controller*>(WaveState::rc.get());
    ASSERT_TRUE(gm && rc);
  }
  void TearDown() override {
    rb::Input::reset();
    rb::EventLog::capture(false);
    EngineTest::TearDown();
  }
  // Each comparison adds 0 or 1, so the result is the number of matching events since capture
  // began.
  size_t count(const std::string& name) const {
    size_t n = 0;
    for (auto& e : rb::EventLog::captured()) n += e["event"] == name;
    return n;
  }
  // Later matches overwrite earlier ones; with no match the result is a null JSON value.
  nlohmann::json last(const std::string& name) const {
    nlohmann::json out;
    for (auto& e : rb::EventLog::captured())
      if (e["event"] == name) out = e;
    return out;
  }
  // Steps until the wave's computer tanks are switched on, at most `limit` s.
  bool until_wave(size_t n, double limit = 12) {
    // The deadline is in engine time, which moves as the loop steps, so a wave that never starts
    // ends in a false return, not a hang.
    const double end = rb::Time::time() + limit;
    while (count("wave_start") < n && rb::Time::time() < end) step();
    return count("wave_start") >= n;
  }
};

TEST_F(SinglePlayerSceneTest, EveryPieceTheWavesUseIsInTheScene) {
  EXPECT_TRUE(gm->AI);
  EXPECT_TRUE(gm->hard);
  EXPECT_FALSE(gm->p1_score) << "single player counts kills, not round wins";
  ASSERT_EQ(gm->m_Tanks.size(), 2u);
  EXPECT_EQ(rc->m_tank, gm->m_Tanks[1]) << "the waves copy the first computer tank's record";
  EXPECT_EQ(gm->m_Tanks[1]->m_Instance->name(), "AITankChaser(Clone)");
  EXPECT_TRUE(gm->m_Tanks[1]->m_Instance->get_component<StateController>());
  EXPECT_TRUE(rc->cam && rc->heart.valid() && rc->heart_second > 0);
  EXPECT_TRUE(rc->soldier_texture && rc->big_ball.valid() && rc->big_armor);
  EXPECT_TRUE(rc->kills_count && rc->wave_text && rc->best_score && rc->new_record);
  EXPECT_TRUE(rc->right_panel->active_self());
  EXPECT_FALSE(rc->new_record->game_object().active_self());
  EXPECT_EQ(rc->best_score->text, "Best : 0");
  ASSERT_TRUE(mobile_controller::mc);
  EXPECT_TRUE(mobile_controller::mc->p1.joy);
  EXPECT_FALSE(mobile_controller::mc->p2.joy) << "touch controls for one player";
  EXPECT_EQ(scene_manager::manager->load_scene_name, "Level6");
  step_seconds(2);
  ASSERT_TRUE(rb::Camera::main());
  EXPECT_FLOAT_EQ(rb::Camera::main()->orthographic_size, 20) << "the camera shows the whole arena";
}

// A hit on any tank in this scene ends the player's blink a moment later,
// with the player's own colour back.
TEST_F(SinglePlayerSceneTest, AHitEndsThePlayersBlink) {
  ASSERT_TRUE(until_wave(1));
  // The blink is switched on by hand, and the hit below lands on the computer tank, not on the
  // player.
  rc->flash = true;
  step(10);
  auto& h = *gm->m_Tanks[1]->m_Instance->get_component<Complete::TankHealth>();
  h.TakeDamage(1);
  step(2);
  EXPECT_FALSE(rc->flash);
}

TEST_F(SinglePlayerSceneTest, WaveNIsFoughtAgainstNTanksTheEarlierOnesBackAtFullHealth) {
  for (size_t wave = 1; wave <= 4; ++wave) {
    SCOPED_TRACE("wave " + std::to_string(wave));
    ASSERT_TRUE(until_wave(wave));
    EXPECT_EQ(last("wave_start")["tanks"], static_cast<int>(wave));
    EXPECT_EQ(rc->wave_text->text, "WAVE : <color=#282FFF>" + std::to_string(wave) + "</color>");
    // A set of instances: two records sharing one tank would count once and fail the size check
    // below.
    std::set<rb::GameObject*> computer;
    for (auto& rec : gm->m_Tanks) {
      if (rec->m_PlayerNumber == 1) continue;
      rb::GameObject& t = *rec->m_Instance;
      ASSERT_TRUE(t.active_in_hierarchy());
      computer.insert(&t);
      auto& h = *t.get_component<Complete::TankHealth>();
      EXPECT_FLOAT_EQ(h.m_CurrentHealth, h.m_StartingHealth) << "back at full health";
      EXPECT_GT(t.transform().position().z, 0) << "on a computer spawn point";
      EXPECT_TRUE(t.get_component<StateController>()->aiActive);
    }
    EXPECT_EQ(computer.size(), wave);
    // Wave 1 accepts any z up to 0; from wave 2 on the player must be at -10 or lower.
    EXPECT_LE(gm->m_Tanks[0]->m_Instance->transform().position().z, wave == 1 ? 0.0f : -10.0f)
        << "the player starts at the far end of its half";

    // The player clears the wave at once.
    for (rb::GameObject* t : computer) {
      auto& h = *t->get_component<Complete::TankHealth>();
      // One more than the health left, so a single hit is enough whatever the tank's health.
      h.TakeDamage(h.m_CurrentHealth + 1);
    }
    step();
    EXPECT_TRUE(gm->ending);
    // The level counts waves cleared, so it already equals this wave's number one step after its
    // last tank falls.
    EXPECT_EQ(rc->level, static_cast<int>(wave));
    for (rb::GameObject* t : computer) EXPECT_FALSE(t->get_component<StateController>()->aiActive);
  }
  // Kills carry over between waves: tanks that come back are counted again, giving 10 after four
  // waves.
  EXPECT_EQ(rc->kills, 1 + 2 + 3 + 4);
  EXPECT_FALSE(gm->end_game);
}

}  // namespace
