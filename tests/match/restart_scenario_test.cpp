// The headless program plays an autopilot duel to the winner screen; Space
// does nothing before the screen opens and restarts the scene on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/ProgramRun.h"

namespace {

TEST(RestartScenario, SpaceOnTheWinnerScreenStartsTheDuelAgain) {
  const auto script = std::filesystem::temp_directory_path() / ("rebound-restart-" + std::to_string(::getpid()));
  {
    std::ofstream out(script);
    out << "1.0 tap Space\n"       // during the first round start: nothing happens
           "100.0 down Space\n"     // long after the autopilots have decided the duel
           "101.0 up Space\n";
  }
  const rbtest::ProgramResult r = rbtest::run_program("--headless --scene 2Player --bots both --seed 3 --seconds 110 "
                                                      "--events - --input " + script.string());
  std::filesystem::remove(script);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto ev = rbtest::json_lines(r.out);

  std::vector<double> duel_loads;
  double screen_at = -1, match_end_at = -1, restarted_round_at = -1;
  for (const auto& e : ev) {
    const std::string kind = e.value("event", "");
    const double t = e.value("t", -1.0);
    if (kind == "scene_loaded" && e["name"] == "2Player") duel_loads.push_back(t);
    if (kind == "match_end" && match_end_at < 0) match_end_at = t;
    if (kind == "winner_screen" && screen_at < 0) screen_at = t;
    if (kind == "round_start" && duel_loads.size() == 2 && restarted_round_at < 0) {
      EXPECT_EQ(e["round"], 1);
      restarted_round_at = t;
    }
  }
  ASSERT_GT(match_end_at, 0) << "the autopilots did not finish the duel";
  ASSERT_GT(screen_at, 0);
  ASSERT_LT(screen_at, 100) << "the duel took too long for this script";
  EXPECT_NEAR(screen_at - match_end_at, 3.5, 0.05);
  ASSERT_EQ(duel_loads.size(), 2u) << "one restart, and none from the early Space";
  // The restart fades out first, then loads.
  EXPECT_GT(duel_loads[1], 100.0);
  EXPECT_LT(duel_loads[1], 101.0);
  EXPECT_GT(restarted_round_at, duel_loads[1] - 0.05);
}

}  // namespace

namespace {

// Player 2 keeps firing (Space held) from mid-duel until well after the winner
// screen has opened: that press must not restart; a fresh press afterwards does.
TEST(RestartScenario, SpaceHeldFromTheDuelDoesNotSkipTheWinnerScreen) {
  const auto script = std::filesystem::temp_directory_path() / ("rebound-hold-" + std::to_string(::getpid()));
  {
    std::ofstream out(script);
    out << "5.0 down Space\n"
           "100.0 up Space\n"
           "102.0 down Space\n"
           "103.0 up Space\n";
  }
  const rbtest::ProgramResult r = rbtest::run_program("--headless --scene 2Player --bots both --seed 3 --seconds 110 "
                                                      "--events - --input " + script.string());
  std::filesystem::remove(script);
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<double> duel_loads;
  double screen_at = -1;
  for (const auto& e : rbtest::json_lines(r.out)) {
    const std::string kind = e.value("event", "");
    if (kind == "scene_loaded" && e["name"] == "2Player") duel_loads.push_back(e.value("t", -1.0));
    if (kind == "winner_screen" && screen_at < 0) screen_at = e.value("t", -1.0);
  }
  ASSERT_GT(screen_at, 5.0);
  ASSERT_LT(screen_at, 100.0) << "the duel took too long for this script";
  ASSERT_EQ(duel_loads.size(), 2u);
  EXPECT_GT(duel_loads[1], 102.0) << "the held fire key restarted the match";
  EXPECT_LT(duel_loads[1], 103.0);
}

}  // namespace
