// The winner screen in the real duel, as a pointer or touch player meets
// it: CLOSE slides it away and leaves a way back to it and on to the menu,
// each step announced for scripted runs.
#include <gtest/gtest.h>

#include "common/GameNames.h"
#include "match/DuelScene.h"
#include "platform/ads/Ads.h"

namespace {

class WinnerScreenTest : public rbtest::DuelSceneTest {
 protected:
  size_t since_ = 0;
  // Steps until the screen `name` announces itself; its buttons.
  nlohmann::json wait_for_screen(const std::string& name) {
    for (int i = 0; i < 600; ++i) {
      const auto& lines = rb::EventLog::captured();
      for (size_t k = since_; k < lines.size(); ++k)
        if (lines[k]["event"] == "menu_screen" && lines[k]["name"] == name) {
          since_ = k + 1;
          return lines[k]["buttons"];
        }
      step();
    }
    ADD_FAILURE() << name << " never announced itself";
    return nlohmann::json::array();
  }
  void click(const nlohmann::json& buttons, const std::string& name) {
    for (const auto& b : buttons)
      if (b["name"] == name) {
        click_at({b["x"].get<float>() + b["w"].get<float>() / 2, b["y"].get<float>() + b["h"].get<float>() / 2});
        return;
      }
    ADD_FAILURE() << "no button " << name;
  }
  static std::set<std::string> names(const nlohmann::json& buttons) {
    std::set<std::string> out;
    for (const auto& b : buttons) out.insert(b["name"].get<std::string>());
    return out;
  }
};

TEST_F(WinnerScreenTest, AfterCloseThePointerFindsItsWayBackAndOn) {
  step_seconds(3.2);
  tank(1).set_active(false);
  step_seconds(3.6);
  ASSERT_TRUE(rb::Ads::showing());
  tap(rb::KeyCode::Escape);  // the advert over it
  nlohmann::json open = wait_for_screen("winner");
  EXPECT_EQ(names(open), (std::set<std::string>{"RESTART", "WATCH REPLAY", "CLOSE"}));

  click(open, "CLOSE");
  const nlohmann::json closed = wait_for_screen("winner closed");
  EXPECT_EQ(names(closed), (std::set<std::string>{"RESULTS", "MENU"}));
  click(closed, "RESULTS");
  open = wait_for_screen("winner");
  EXPECT_EQ(names(open), (std::set<std::string>{"RESTART", "WATCH REPLAY", "CLOSE"}));

  click(open, "CLOSE");
  click(wait_for_screen("winner closed"), "MENU");
  for (int i = 0; i < 120 && rb::SceneManager::active_scene_name() != scene_names::kMobilMenu; ++i) step();
  EXPECT_EQ(rb::SceneManager::active_scene_name(), scene_names::kMobilMenu);
}

}  // namespace
