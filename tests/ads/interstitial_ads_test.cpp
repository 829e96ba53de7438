// The advert keeper: one advert loaded from the first frame, shown as soon
// as it has loaded once asked, the next loaded when one is closed, nothing
// at all while adverts are switched off; link buttons open the mobile site.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ads/AdSettings.h"
#include "ads/AdvertsOff.h"
#include "ads/AdvertsSwitch.h"
#include "ads/InterstitialAds.h"
#include "ads/Link.h"
#include "common/GameNames.h"
#include "platform/ads/Ads.h"
#include "platform/ads/HouseAdView.h"
#include "platform/ads/HouseAds.h"
#include "platform/core/EventLog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/store/Store.h"
#include "platform/ui/UiBuild.h"
#include "support/EngineFixture.h"

namespace {

// Drives the advert keeper, the settings switch and the link buttons frame by frame and judges
// them by the captured event log, the store and a label. SetUp gives the built-in adverts a 0.5 s
// load and a 3 s showing, and the waits in the tests fall just short of or just past those times.
// Tests that need adverts off set a switch before make(), because its one step is enough for the
// keeper to start its first load. Advert state and log are static, hence the resets on both sides
// of a test.
class InterstitialAdsTest : public rbtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    rb::Ads::reset();
    rb::HouseAds::set_timing({0.5f, 3.0f});
    rb::EventLog::capture(true);
    rb::SceneManager::register_scene("Blank", [](rb::Scene&) {});
    rb::SceneManager::load_now("Blank");
  }
  void TearDown() override {
    rb::EventLog::capture(false);
    rb::Ads::reset();
    EngineTest::TearDown();
  }
  InterstitialAds& make() {
    auto& ads = rb::GameObject::create("Ads").add_component<InterstitialAds>();
    step();
    return ads;
  }
  static int count(const char* event) {
    int n = 0;
    for (auto& e : rb::EventLog::captured()) n += e["event"] == event;
    return n;
  }
};

TEST_F(InterstitialAdsTest, LoadsAtOnceAndShowsTheMomentItHasLoaded) {
  InterstitialAds& ads = make();
  EXPECT_EQ(InterstitialAds::Instance.get(), &ads);
  ASSERT_TRUE(ads.AdsObject);
  EXPECT_EQ(ads.AdsObject->unit_id(), ads_settings::kAdUnit);
  EXPECT_FALSE(ads.AdsObject->is_loaded());
  ads.ShowAd();  // asked before the advert is in: it waits for it
  step_seconds(0.3);
  EXPECT_EQ(count("advert_shown"), 0);
  // 0.3 + 0.25 = 0.55 s passes the 0.5 s load, and the advert comes up without a second ShowAd.
  step_seconds(0.25);
  EXPECT_EQ(count("advert_shown"), 1);
  EXPECT_TRUE(rb::Ads::showing());
}

TEST_F(InterstitialAdsTest, ClosingDropsTheAdvertAndLoadsTheNext) {
  InterstitialAds& ads = make();
  step_seconds(0.6);
  // Kept across the close, so the old advert can still be queried and compared once AdsObject
  // holds its successor.
  auto first = ads.AdsObject;
  ads.ShowAd();
  step();
  ASSERT_TRUE(first->is_showing());
  step_seconds(3.1);  // it closes by itself
  EXPECT_EQ(count("advert_closed"), 1);
  EXPECT_TRUE(first->destroyed());
  ASSERT_TRUE(ads.AdsObject);
  EXPECT_NE(ads.AdsObject, first);
  // The successor began loading only at the close, about 0.1 s ago, and needs its own 0.5 s.
  step_seconds(0.6);
  EXPECT_TRUE(ads.AdsObject->is_loaded()) << "the next one is ready for the next request";
  EXPECT_EQ(count("advert_shown"), 1) << "loading is not showing";
}

TEST_F(InterstitialAdsTest, SwitchedOffByTheStoreOrTheCommandLineShowsNothing) {
  for (const char* how : {"store", "flag"}) {
    SCOPED_TRACE(how);
    rb::Engine::reset();
    rb::Ads::reset();
    // A fresh store keeps the 1 written by the "store" pass out of the "flag" pass, which expects
    // to read 0.
    rb::Store::open_in_memory();
    rb::EventLog::capture(true);
    rb::SceneManager::load_now("Blank");
    if (std::string(how) == "store") rb::Store::set_int(store_keys::kAdsOff, 1);
    else rb::Ads::set_switched_off(true);
    EXPECT_TRUE(adverts_switched_off());
    InterstitialAds& ads = make();
    EXPECT_FALSE(ads.AdsObject) << "nothing is loaded";
    ads.ShowAd();
    step_seconds(2);
    EXPECT_EQ(count("advert_shown"), 0);
    EXPECT_EQ(rb::GameObject::find_object_of_type<rb::HouseAdView>(), nullptr);
    EXPECT_EQ(rb::Store::get_int(store_keys::kAdsOff), std::string(how) == "store" ? 1 : 0)
        << "the command line's switch stores nothing";
  }
}

TEST_F(InterstitialAdsTest, SwitchedBackOnBeforeTheRequestStillShowsOne) {
  rb::Store::set_int(store_keys::kAdsOff, 1);
  InterstitialAds& ads = make();
  EXPECT_FALSE(ads.AdsObject);
  rb::Store::set_int(store_keys::kAdsOff, 0);
  // No advert was loaded at the start, so this request has to create and load one itself before it
  // can show it.
  ads.ShowAd();
  step_seconds(0.6);
  EXPECT_EQ(count("advert_shown"), 1);
}

TEST_F(InterstitialAdsTest, LinkButtonsOpenTheMobileSite) {
  auto& link = rb::GameObject::create("Link").add_component<Link>();
  EXPECT_EQ(link.m_link, ads_settings::kMobileLink);
  // The three addresses must differ, or the comparison at the end could not tell which one was
  // opened.
  EXPECT_NE(link.m_link, link.r_link);
  EXPECT_NE(link.m_link, link.a_link);
  link.OpenLink();
  link.OpenLinkJSPlugin();
  std::vector<std::string> opened;
  for (auto& e : rb::EventLog::captured())
    if (e["event"] == "link") opened.push_back(e["address"]);
  EXPECT_EQ(opened, (std::vector<std::string>{link.m_link, link.m_link}));
}

TEST_F(InterstitialAdsTest, TheSettingsSwitchStoresTheChoiceAndSaysIt) {
  auto& b = rb::ui::make_button(rb::ui::make_canvas("Menu").transform(), "Adverts", {0.5f, 0.5f}, {0, 0}, {300, 76},
                                "?");
  auto& sw = b.game_object().add_component<AdvertsSwitch>();
  sw.button = &b;
  sw.label = b.game_object().get_component_in_children<rb::Text>();
  step();
  EXPECT_EQ(sw.label->text, "ADVERTS ON");
  b.on_click.invoke();
  EXPECT_EQ(rb::Store::get_int(store_keys::kAdsOff), 1);
  EXPECT_EQ(sw.label->text, "ADVERTS OFF");
  EXPECT_TRUE(adverts_switched_off());
  b.on_click.invoke();
  EXPECT_EQ(rb::Store::get_int(store_keys::kAdsOff), 0);
  rb::Ads::set_switched_off(true);
  // Two clicks take the stored value from 0 to 1 and back to 0, so the label is rewritten with the
  // setting on while the run's own switch still holds adverts off.
  b.on_click.invoke();
  b.on_click.invoke();
  EXPECT_EQ(sw.label->text, "ADVERTS OFF FOR NOW") << "on in the settings, off for this run";
}

}  // namespace
