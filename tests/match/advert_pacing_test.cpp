// Advert pacing in the real duel: one advert per decided match, opened with
// the winner screen; none between rounds; none while adverts are off.
#include <gtest/gtest.h>

#include "common/GameNames.h"
#include "match/DuelScene.h"
#include "platform/store/Store.h"

namespace {

class AdvertPacingTest : public rbtest::DuelSceneTest {
 protected:
  int count(const char* event) const { return static_cast<int>(events(event).size()); }
  void draw_round() {
    step_seconds(3.2);
    tank(0).set_active(false);
    tank(1).set_active(false);
    step_seconds(3.2);  // the next round starts in a new arena
  }
  void decide_match() {
    step_seconds(3.2);
    tank(1).set_active(false);
    step_seconds(3.6);
    ASSERT_TRUE(shown(gm->winner_canvas));
  }
};

TEST_F(AdvertPacingTest, OnePerDecidedMatchWithTheWinnerScreenAndNoneBetweenRounds) {
  draw_round();
  EXPECT_EQ(count("round_end"), 1);
  EXPECT_EQ(count("advert_shown"), 0) << "a draw is no decided match";
  decide_match();
  ASSERT_EQ(count("advert_shown"), 1);
  EXPECT_EQ(events("advert_shown")[0]["frame"], events("winner_screen")[0]["frame"])
      << "it was loaded long before, so it opens with the screen";
  step_seconds(8);  // it closes by itself; the next one loads
  EXPECT_EQ(count("advert_closed"), 1);
  EXPECT_EQ(count("advert_shown"), 1) << "one per match, however long the winner screen stays";

  // A new match from the winner screen earns one more.
  frames_.keys.push_back({rb::KeyCode::Space, true});
  step_seconds(1.5);
  frames_.keys.push_back({rb::KeyCode::Space, false});
  step();
  gm = Complete::GameManager::manager.get();
  ASSERT_TRUE(gm && gm->m_RoundNumber == 1);
  decide_match();
  EXPECT_EQ(count("advert_shown"), 2);
}

TEST_F(AdvertPacingTest, NoneWhenAdvertsAreOff) {
  for (const char* how : {"setting", "command line"}) {
    SCOPED_TRACE(how);
    TearDown();
    SetUp();
    if (std::string(how) == "setting") rb::Store::set_int(store_keys::kAdsOff, 1);
    else rb::Ads::set_switched_off(true);
    decide_match();
    step_seconds(6);
    EXPECT_EQ(count("advert_shown"), 0);
    EXPECT_FALSE(rb::Ads::showing());
  }
}

}  // namespace

namespace {

class AdvertActionTest : public rbtest::DuelSceneTest {
 protected:
  AdvertActionTest() { scene_name = "1Player"; }
};

// The advert's call to action does what it says: from the single-player
// game over, "PLAY THE DUEL" closes the advert and starts the duel.
TEST_F(AdvertActionTest, PlayTheDuelStartsTheDuel) {
  step_seconds(3.2);
  tank(0).set_active(false);  // the player falls: game over
  std::vector<nlohmann::json> adverts;
  for (int i = 0; i < 600 && adverts.empty(); ++i) {
    step();
    for (const auto& e : events("menu_screen"))
      if (e["name"] == "advert") adverts.push_back(e);
  }
  ASSERT_FALSE(adverts.empty());
  rb::Vec2 at(-1);
  for (const auto& b : adverts[0]["buttons"])
    if (b["name"] == "PLAY THE DUEL")
      at = {b["x"].get<float>() + b["w"].get<float>() / 2, b["y"].get<float>() + b["h"].get<float>() / 2};
  ASSERT_GE(at.x, 0) << adverts[0].dump();
  click_at(at);
  step(3);
  ASSERT_EQ(events("advert_closed").size(), 1u);
  EXPECT_EQ(events("advert_closed")[0]["how"], "action");
  EXPECT_EQ(rb::SceneManager::active_scene_name(), scene_names::kTwoPlayer);
}

}  // namespace
