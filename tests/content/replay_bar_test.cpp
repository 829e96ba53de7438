// A replay's on-screen buttons, pressed with the pointer as a finger would:
// each speed, pause and play, a step while paused and leaving do what the
// replay's keys do and write the same events; while paused the step button
// alone moves the replay on, and the pause button shows play. The match's
// own pause button pauses and resumes the replay as well.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "common/GameNames.h"
#include "content/Content.h"
#include "content/icons/Icons.h"
#include "content/scenes/ReplayBar.h"
#include "match/Replays.h"
#include "platform/core/EventLog.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiScreen.h"
#include "ui/UiFixture.h"

namespace {

using Complete::Replays;

class ReplayBarTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    rb::EventLog::capture(true);
    content::register_content({});
    Complete::Replay r;
    r.version = "this build";
    r.scene = scene_names::kTwoPlayer;
    r.ticks.resize(1200);
    Replays::play(r);
    rb::SceneManager::load_now(scene_names::kTwoPlayer);
    step(5);
  }
  void TearDown() override {
    Replays::stop();
    rb::EventLog::capture(false);
    UiTest::TearDown();
  }
  void press(const char* name) {
    rb::GameObject* b = rb::GameObject::find(name);
    ASSERT_TRUE(b) << name;
    const rb::UiRect r = rb::window_rect(*b);
    const rb::Vec2 at(r.x + r.width / 2, r.y + r.height / 2);
    down(-1, at);
    step();
    up(-1, at);
    step();
  }
  std::vector<int> speeds_written() const {
    std::vector<int> out;
    for (const auto& e : rb::EventLog::captured())
      if (e["event"] == "replay_speed") out.push_back(e["speed"]);
    return out;
  }
};

TEST_F(ReplayBarTest, ButtonsSetTheSpeedPauseStepAndLeave) {
  auto* bar = content::scenes::ReplayBar::shown.get();
  ASSERT_TRUE(bar);
  press("Replay4X");
  EXPECT_EQ(Replays::speed(), 4);
  press("Replay2X");
  EXPECT_EQ(Replays::speed(), 2);
  EXPECT_NE(bar->speeds[1].button->get_component<rb::Image>()->color,
            bar->speeds[0].button->get_component<rb::Image>()->color)
      << "the speed it plays at is lit";

  press("ReplayPause");
  EXPECT_EQ(Replays::speed(), 0);
  EXPECT_EQ(bar->pause_picture->sprite, bar->play_icon);
  EXPECT_TRUE(bar->step->interactable);
  EXPECT_FALSE(Replays::take_step()) << "paused, nothing moves on by itself";
  press("ReplayStep");
  EXPECT_TRUE(Replays::take_step());
  EXPECT_FALSE(Replays::take_step()) << "one press, one tick";
  press("PauseButton");  // the match's own, at the top
  EXPECT_EQ(Replays::speed(), 2) << "resumes at the speed it played at";
  EXPECT_EQ(bar->pause_picture->sprite, bar->pause_icon);
  EXPECT_FALSE(bar->step->interactable);
  press("ReplayStep");
  EXPECT_FALSE(Replays::take_step()) << "playing, the step button does nothing";

  EXPECT_EQ(speeds_written(), (std::vector<int>{4, 2, 0, 2}));
  press("ReplayLeave");
  EXPECT_FALSE(Replays::playing());
  step(3);
  EXPECT_EQ(rb::SceneManager::active_scene_name(), scene_names::kMobilMenu);
}

}  // namespace
