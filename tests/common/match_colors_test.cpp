#include <gtest/gtest.h>

#include "common/PlayerColors.h"
#include "platform/store/Store.h"

using namespace Complete;

// Two devices' players may have picked the same colour; on both screens the
// tanks must still be told apart, the same way on both.
TEST(MatchColors, TwoPlayersWhoPickedOneColourAreShownApart) {
  const rb::Color green(0, 1, 0, 1), red = default_player_color(2), blue = default_player_color(1);
  struct Case {
    rb::Color p1, p2, want2;
  } cases[] = {{green, blue, blue}, {green, green, red}, {red, red, blue}, {blue, blue, red}};
  for (const Case& c : cases) {
    const auto [a, b] = distinct_match_colors(c.p1, c.p2);
    EXPECT_EQ(rb::to_html_rgb(a), rb::to_html_rgb(c.p1));
    EXPECT_EQ(rb::to_html_rgb(b), rb::to_html_rgb(c.want2));
  }
}

// The match's colours stand in for this device's stored ones while set.
TEST(MatchColors, OverrideTheStoredOnesUntilCleared) {
  rb::Store::open_in_memory();
  rb::Store::set_string("p2_color", "00FF00");
  set_match_colors(rb::Color(1, 1, 0, 1), rb::Color(1, 0, 1, 1));
  EXPECT_EQ(rb::to_html_rgb(stored_player_color(2)), "FF00FF");
  set_match_colors(std::nullopt, std::nullopt);
  EXPECT_EQ(rb::to_html_rgb(stored_player_color(2)), "00FF00");
}
