// The round banner as a player sees it: its text is drawn only while its
// dark band is, in the duel and in single player, though the round clears
// the text a little after the band has gone; the messages of a round end
// still draw as they are.
#include <gtest/gtest.h>

#include <string>

#include "match/DuelScene.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTree.h"

namespace {

using rbtest::DuelSceneTest;

// Whether the interface draws this graphic now, as the renderer walks it:
// under a shown object, enabled, and not faded out by a group above it.
bool drawn(const rb::Graphic* g) {
  bool seen = false;
  for (rb::Canvas* c : rb::Canvas::roots())
    rb::walk_canvas(*c, [&](const rb::UiVisit& v) {
      if (&v.graphic == g && v.alpha > 0) seen = true;
    });
  return seen;
}

class RoundBannerTest : public DuelSceneTest, public ::testing::WithParamInterface<const char*> {
 protected:
  RoundBannerTest() { scene_name = GetParam(); }

  const rb::Text& message() const { return *gm->win_m_MessageText; }
  bool band_drawn() const {
    return drawn(gm->round_canvas->get_component<rb::Image>()) ||
           drawn(gm->draw_text->get_component<rb::Image>());
  }
  bool text_drawn() const { return !message().text.empty() && drawn(&message()); }

  // Frames up to `seconds` into a round start: the round's text never draws
  // without a band, draws over it, and outlives it in the round's own state
  // (so the frames this is about were played).
  void play_round_start(const std::string& text, double seconds) {
    int over_band = 0, held_back = 0;
    const double end = rb::Time::unscaled_time() + seconds;
    while (rb::Time::unscaled_time() < end) {
      step();
      if (message().text != text) continue;
      if (text_drawn()) {
        ASSERT_TRUE(band_drawn()) << text << " drawn without its band at " << rb::Time::time() << " s";
        ++over_band;
      } else if (gm->win_m_MessageText->game_object().active_in_hierarchy()) {
        ++held_back;
      }
    }
    EXPECT_GT(over_band, 120) << text << " shows over its band for most of the start";
    EXPECT_GT(held_back, 10) << "the band went before the round cleared " << text;
  }
};

TEST_P(RoundBannerTest, TheRoundTextGoesWithItsBand) {
  play_round_start("WAVE 1", 3.2);
  EXPECT_TRUE(message().text.empty() || !text_drawn());
  const auto hidden = events("banner_text_hidden");
  ASSERT_EQ(hidden.size(), 1u);
  EXPECT_EQ(hidden[0]["text"], "WAVE 1");
}

// A round end's own message is no banner text: "DRAW!" over the draw band,
// the kills line of a cleared wave with no band at all. The next round's
// text goes with its band again.
TEST_P(RoundBannerTest, RoundEndMessagesStillDraw) {
  step_seconds(3.2);
  const bool single = gm->AI;
  if (single) {
    for (size_t i = 1; i < gm->m_Tanks.size(); ++i) tank(static_cast<int>(i)).set_active(false);
  } else {
    tank(0).set_active(false);
    tank(1).set_active(false);
  }
  step(2);
  const std::string said = single ? "1 KILLS" : "DRAW!";
  ASSERT_EQ(message().text, said);
  for (int i = 0; i < 150 && message().text == said; ++i) {
    ASSERT_TRUE(text_drawn()) << said << " is drawn through the round end";
    step();
  }
  play_round_start("WAVE 2", 4.0);
  EXPECT_EQ(events("banner_text_hidden").size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(BothModes, RoundBannerTest, ::testing::Values("2Player", "1Player"),
                         [](const auto& info) { return std::string(info.param[0] == '2' ? "Duel" : "Single"); });

}  // namespace
