// The first-game card: before the first match ever played, over the colour
// page, until a press puts it away; never again after that, in this run or
// the next ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "DuelEvents.h"

namespace {

using rbtest::Events;
using rbtest::of_kind;

Events play_alone(const std::filesystem::path& store, const std::string& script) {
  const auto file = store.parent_path() / (store.filename().string() + ".txt");
  std::ofstream(file) << script;
  const auto r = rbtest::run_program("--headless --events - --seed 2 --seconds 5 --input " + file.string(), "", store);
  std::filesystem::remove(file);
  EXPECT_EQ(r.status, 0) << r.err;
  return rbtest::json_lines(r.out);
}

bool loaded(const Events& ev, const char* scene) {
  for (const auto& e : of_kind(ev, "scene_loaded"))
    if (e["name"] == scene) return true;
  return false;
}

TEST(FirstGameCard, ShowsBeforeTheFirstMatchOnlyAndWaitsForAPress) {
  const auto store = std::filesystem::temp_directory_path() / ("rebound-card-" + std::to_string(::getpid()));
  std::filesystem::remove_all(store);
  // 1 PLAYER, then PLAY; the card holds the match back until the press at 3.0.
  const Events first = play_alone(store, "0.8 tap Return\n1.6 tap Space\n3.0 tap Return\n");
  const Events card = of_kind(first, "first_game_card");
  ASSERT_EQ(card.size(), 2u);
  EXPECT_EQ(card[0]["shown"], true);
  EXPECT_EQ(card[1]["shown"], false);
  EXPECT_GE(card[1]["t"].get<double>(), 3.0);
  for (const auto& e : of_kind(first, "scene_loaded"))
    if (e["name"] == "1Player") {
      EXPECT_GT(e["t"].get<double>(), 3.0) << "the match began under the card";
    }
  EXPECT_TRUE(loaded(first, "1Player"));

  // The next run goes straight from PLAY to the match.
  const Events second = play_alone(store, "0.8 tap Return\n1.6 tap Space\n");
  EXPECT_TRUE(of_kind(second, "first_game_card").empty());
  EXPECT_TRUE(loaded(second, "1Player"));
  std::filesystem::remove_all(store);
}

TEST(FirstGameCard, AStoredValueOutOfRangeCountsAsNotSeenAndIsKept) {
  const auto store = std::filesystem::temp_directory_path() / ("rebound-card-bad-" + std::to_string(::getpid()));
  std::filesystem::remove_all(store);
  std::filesystem::create_directories(store);
  std::ofstream(store / "settings.json") << R"({"hint_seen": 7})";
  const Events ev = play_alone(store, "0.8 tap Return\n1.6 tap Space\n");
  EXPECT_EQ(of_kind(ev, "first_game_card").size(), 1u);
  EXPECT_FALSE(loaded(ev, "1Player"));  // nobody pressed anything
  EXPECT_NE(rbtest::slurp(store / "settings.json").find("\"hint_seen\": 7"), std::string::npos);
  std::filesystem::remove_all(store);
}

}  // namespace
