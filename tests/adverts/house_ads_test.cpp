// The built-in adverts: loading takes a fixed real-time wait, an advert
// shows once over everything, closes by its button, a key or by itself, and
// each close is heard exactly once, also while the game is paused.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/ads/Ads.h"
#include "platform/ads/HouseAdView.h"
#include "platform/ads/HouseAds.h"
#include "platform/core/EventLog.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "ui/UiFixture.h"

namespace {

// Runs the built-in adverts through load, show and close, checking the advert object, the view it
// puts in the scene, the log and the closed listener against each other. SetUp fixes a 0.5 s load,
// a 5 s showing and two creatives; loaded_ad() returns an advert that is past its load and reports
// each close to the fixture's counter. The view exists as soon as show() returns, but tests step a
// frame before sending it input. TearDown clears the creatives and advert state, which are static
// and would reach the next test.
class HouseAdsTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    rb::Ads::reset();
    rb::HouseAds::set_timing({0.5f, 5.0f});
    rb::HouseAds::set_creatives({creative("FIRST"), creative("SECOND")});
    rb::EventLog::capture(true);
    rb::SceneManager::register_scene("Blank", [](rb::Scene&) {});
    rb::SceneManager::load_now("Blank");
  }
  void TearDown() override {
    rb::EventLog::capture(false);
    rb::Ads::reset();
    rb::HouseAds::set_creatives({});
    UiTest::TearDown();
  }

  static rb::HouseAdCreative creative(const char* title) {
    rb::HouseAdCreative c;
    c.title = title;
    c.body = "words";
    c.action = "PLAY";
    return c;
  }
  std::shared_ptr<rb::InterstitialAd> loaded_ad() {
    auto ad = rb::Ads::create_interstitial("unit-1");
    // The listener writes to the fixture, so adverts must not report a close after the fixture has
    // gone.
    ad->add_closed_listener([this] { ++closes; });
    ad->load({});
    step_seconds(0.55);
    return ad;
  }
  static rb::HouseAdView* view() { return rb::GameObject::find_object_of_type<rb::HouseAdView>(); }
  static std::vector<std::string> closes_logged() {
    std::vector<std::string> out;
    for (auto& e : rb::EventLog::captured())
      if (e["event"] == "advert_closed") out.push_back(e["how"]);
    return out;
  }
  static int count(const char* event) {
    int n = 0;
    for (auto& e : rb::EventLog::captured()) n += e["event"] == event;
    return n;
  }
  // Presses and releases the mouse on the middle of an object's rectangle.
  void click(rb::GameObject& o) {
    const rb::UiRect r = o.get_component<rb::RectTransform>()->screen_rect();
    // Rectangles and the pointer count y from opposite edges: a centre at y = 100 is pressed at
    // 620. The 720 is the screen height, so this helper fits only a screen that high.
    const rb::Vec2 at(r.center().x, 720 - r.center().y);
    down(-1, at);
    // Press and release fall in separate frames, so the button sees both edges of the click.
    step();
    up(-1, at);
    step();
  }

  int closes = 0;
};

TEST_F(HouseAdsTest, LoadsAfterItsWaitAndShowsOnceOverEverything) {
  auto ad = rb::Ads::create_interstitial("unit-1");
  EXPECT_FALSE(ad->is_loaded());
  EXPECT_FALSE(ad->show()) << "nothing to show before a load";
  ad->load({});
  step_seconds(0.4);
  EXPECT_FALSE(ad->is_loaded());
  // 0.4 s was short of the 0.5 s load; 0.55 s in all is past it.
  step_seconds(0.15);
  ASSERT_TRUE(ad->is_loaded());

  ASSERT_TRUE(ad->show());
  EXPECT_FALSE(ad->show()) << "already on the screen";
  EXPECT_TRUE(rb::Ads::showing());
  ASSERT_NE(view(), nullptr);
  EXPECT_EQ(view()->get_component<rb::Canvas>()->sort_order, rb::HouseAdView::kSortOrder);
  EXPECT_EQ(count("advert_shown"), 1);
  EXPECT_FALSE(ad->is_loaded()) << "an interstitial is used up once shown";

  // Scripts and keys find its close button like any screen's.
  step();
  // Names are gathered over all matching events, so the single CLOSE expected below also proves
  // that the screen was announced once.
  std::vector<std::string> buttons;
  for (auto& e : rb::EventLog::captured())
    if (e["event"] == "menu_screen" && e["name"] == "advert")
      for (auto& b : e["buttons"]) buttons.push_back(b["name"]);
  EXPECT_EQ(buttons, std::vector<std::string>{"CLOSE"});
}

TEST_F(HouseAdsTest, ClosesByButtonKeyOrByItselfAndTellsItsListenerOnce) {
  for (const char* way : {"pointer", "key", "timeout"}) {
    SCOPED_TRACE(way);
    // Pointer and key both count as pressing the close button, and only running out of time is
    // logged differently.
    const std::string how = std::string(way) == "timeout" ? "timeout" : "button";
    closes = 0;
    // Each pass expects exactly one logged close, so the capture has to start empty again here,
    // just as the counter does.
    rb::EventLog::capture(true);
    auto ad = loaded_ad();
    ASSERT_TRUE(ad->show());
    step();
    if (std::string(way) == "pointer") {
      click(*rb::GameObject::find("Close"));
    } else if (std::string(way) == "key") {
      key(rb::KeyCode::Escape, true);
      step();
      key(rb::KeyCode::Escape, false);
    } else {
      step_seconds(5.1);
    }
    step();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(closes_logged(), std::vector<std::string>{how});
    EXPECT_FALSE(rb::Ads::showing());
    EXPECT_EQ(view(), nullptr) << "the view goes with the close";
    // Longer than the whole 5 s showing, so a timeout left running after a close by pointer or key
    // would be caught as a second close.
    step_seconds(6);
    EXPECT_EQ(closes, 1) << "a closed advert is not closed again";
  }
}

TEST_F(HouseAdsTest, RunsOnRealTimeWhileTheGameIsPaused) {
  rb::Time::set_time_scale(0);
  auto ad = loaded_ad();
  ASSERT_TRUE(ad->is_loaded());
  ASSERT_TRUE(ad->show());
  step_seconds(2);
  ASSERT_NE(view(), nullptr);
  // 2 s of the 5 s showing have run although game time stands still, which leaves 3. The next 3.1
  // s bring the total to 5.1 s and the advert closes itself.
  EXPECT_EQ(rb::GameObject::find("Countdown")->get_component<rb::Text>()->text, "closes in 3");
  step_seconds(3.1);
  EXPECT_EQ(closes, 1);
  rb::Time::set_time_scale(1);
}

TEST_F(HouseAdsTest, ADestroyedAdvertLeavesQuietlyAndNeverComesBack) {
  auto ad = loaded_ad();
  ASSERT_TRUE(ad->show());
  step();
  ad->destroy();
  step();
  EXPECT_EQ(view(), nullptr);
  EXPECT_FALSE(rb::Ads::showing());
  EXPECT_EQ(closes, 0) << "dropping an advert is not the player closing it";
  ad->load({});
  // Twice the load wait, so the advert is refused because it was destroyed and not because it is
  // still loading.
  step_seconds(1);
  EXPECT_FALSE(ad->is_loaded());
  EXPECT_FALSE(ad->show());
}

TEST_F(HouseAdsTest, AdvertTakenAwayWithItsSceneCountsAsClosed) {
  auto ad = loaded_ad();
  ASSERT_TRUE(ad->show());
  step();
  rb::SceneManager::load_scene("Blank");
  step();
  // Unlike destroy(), losing the view to a scene change does reach the listener, so whoever waits
  // for the close is not left waiting.
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(closes_logged(), std::vector<std::string>{"gone"});
  EXPECT_FALSE(rb::Ads::showing());
}

TEST_F(HouseAdsTest, CreativesShowInTurn) {
  std::vector<std::string> titles;
  // Three adverts over two creatives: the third wraps round to FIRST. Dropping an advert without a
  // close still moves the turn on.
  for (int i = 0; i < 3; ++i) {
    auto ad = loaded_ad();
    ASSERT_TRUE(ad->show());
    titles.push_back(rb::GameObject::find("Title")->get_component<rb::Text>()->text);
    ad->destroy();
    // Lets the old view go before the next pass, so that finding "Title" by name gives the new
    // advert's text.
    step();
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"FIRST", "SECOND", "FIRST"}));
}

TEST_F(HouseAdsTest, TheKeyThatClosesAnAdvertIsTheAdvertsForThatFrame) {
  auto ad = loaded_ad();
  ASSERT_TRUE(ad->show());
  step();
  EXPECT_TRUE(rb::Ads::covers_input());
  key(rb::KeyCode::Escape, true);
  step();
  EXPECT_FALSE(rb::Ads::showing());
  // The advert has gone, yet input stays covered to the end of the frame, so the same Escape press
  // is not also taken by the screen beneath. One step later it is released.
  EXPECT_TRUE(rb::Ads::covers_input()) << "closed this frame";
  step();
  EXPECT_FALSE(rb::Ads::covers_input());
}

}  // namespace

// Wide screens put the picture beside the words; a portrait phone stacks
// them. Either way every piece lies on the screen, also after a rotation
// while the advert is up.
TEST_F(HouseAdsTest, EveryPieceStaysOnScreenWhateverItsShape) {
  rb::HouseAdCreative c = creative("A TITLE LONG ENOUGH FOR TWO LINES");
  // The creatives from SetUp have no picture; this one needs a sprite so that there is a "Picture"
  // piece to place.
  c.picture = std::make_shared<rb::Sprite>();
  rb::HouseAds::set_creatives({c});
  auto ad = loaded_ad();
  ASSERT_TRUE(ad->show());
  // Only the two shapes taller than wide are stacked. 1024x768 and the low 800x360 stay side by
  // side.
  const struct {
    rb::Vec2 screen;
    bool stacked;
  } shapes[] = {{{1280, 720}, false}, {{1024, 768}, false}, {{2560, 1080}, false},
                {{720, 1280}, true},  {{1080, 2400}, true}, {{800, 360}, false}};
  for (const auto& s : shapes) {
    // The same advert stays up through all six shapes, so each step has to lay out the existing
    // view again.
    rb::Input::set_screen_size(s.screen);
    step();
    SCOPED_TRACE(testing::Message() << s.screen.x << "x" << s.screen.y);
    ASSERT_NE(view(), nullptr);
    EXPECT_EQ(view()->stacked(), s.stacked);
    for (const char* name : {"Picture", "Title", "Body", "Action", "Close"}) {
      const rb::UiRect r = rb::GameObject::find(name)->get_component<rb::RectTransform>()->screen_rect();
      // Half a pixel of slack on each edge absorbs rounding in the scaled layout.
      EXPECT_GE(r.x, -0.5f) << name;
      EXPECT_LE(r.x + r.width, s.screen.x + 0.5f) << name;
      EXPECT_GE(r.y, -0.5f) << name;
      EXPECT_LE(r.y + r.height, s.screen.y + 0.5f) << name;
    }
  }
}
