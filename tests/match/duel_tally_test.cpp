// The duel's running tally: each decided match adds one to its winner,
// restarts of the duel keep counting, the winner screen and the pause panel
// show it, and going back to the menu starts it again.
#include <gtest/gtest.h>

#include "DuelScene.h"
#include "common/GameNames.h"
#include "match/DuelTally.h"
#include "platform/ui/Text.h"

namespace {

class DuelTally : public rbtest::DuelSceneTest {
 protected:
  void SetUp() override {
    duel_tally::reset();
    rbtest::DuelSceneTest::SetUp();
  }
  // Player `winner` wins the round under way, which decides the match.
  void win(int winner) {
    for (int i = 0; i < 600 && events("round_start").size() <= rounds_seen_; ++i) step();
    rounds_seen_ = events("round_start").size();
    step(30);
    gm->m_Tanks[winner == 1 ? 1 : 0]->m_Instance->set_active(false);
    const size_t screens = events("winner_screen").size();
    for (int i = 0; i < 900 && events("winner_screen").size() == screens; ++i) step();
    ASSERT_GT(events("winner_screen").size(), screens);
    step(2);
  }
  std::string shown_tally(const char* under) {
    rb::GameObject* root = rb::GameObject::find(under);
    if (!root) return "(no " + std::string(under) + ")";
    for (rb::Text* t : root->get_components_in_children<rb::Text>(true))
      if (t->game_object().name() == "Tally") return t->text;
    return "(no tally)";
  }
  void restart() {
    const size_t loads = scene_loads();
    gm->restart_bt();
    for (int i = 0; i < 300 && scene_loads() == loads; ++i) step();
    ASSERT_GT(scene_loads(), loads);
    step(2);
    gm = Complete::GameManager::manager.get();
    ASSERT_TRUE(gm);
  }
  size_t scene_loads() const {
    size_t n = 0;
    for (auto& e : rb::EventLog::captured()) n += e["event"] == "scene_loaded" && e["name"] == "2Player";
    return n;
  }
  size_t rounds_seen_ = 0;
};

TEST_F(DuelTally, CountsAcrossRestartsShowsOnBothScreensAndStartsAgainAtTheMenu) {
  win(2);
  EXPECT_EQ(shown_tally("WinnerCanvas"), "TALLY 0 - 1");
  restart();
  win(1);
  restart();
  win(2);
  EXPECT_EQ(shown_tally("WinnerCanvas"), "TALLY 1 - 2");
  const auto tallies = events("tally");
  ASSERT_EQ(tallies.size(), 3u);
  EXPECT_EQ(tallies[0], (nlohmann::json{{"frame", tallies[0]["frame"]}, {"t", tallies[0]["t"]}, {"event", "tally"},
                                        {"p1", 0}, {"p2", 1}}));
  EXPECT_EQ(tallies[2]["p1"], 1);
  EXPECT_EQ(tallies[2]["p2"], 2);
  // The match's own score corners count this match only.
  EXPECT_EQ(gm->m_Tanks[1]->m_Wins, 1);
  EXPECT_EQ(gm->m_Tanks[0]->m_Wins, 0);

  // Paused in the next duel, the panel shows the same count.
  restart();
  step(200);
  tap(rb::KeyCode::Escape);
  step(30);
  EXPECT_EQ(shown_tally("MobilePausePanel"), "TALLY 1 - 2");
  tap(rb::KeyCode::Escape);

  rb::SceneManager::load_now(scene_names::kMobilMenu);
  step(2);
  EXPECT_EQ(duel_tally::wins(1), 0);
  EXPECT_EQ(duel_tally::wins(2), 0);
  rb::SceneManager::load_now(scene_names::kTwoPlayer);
  step(2);
  gm = Complete::GameManager::manager.get();
  rounds_seen_ = 0;
  win(1);
  EXPECT_EQ(shown_tally("WinnerCanvas"), "TALLY 1 - 0");
}

}  // namespace
