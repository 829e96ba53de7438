// Whole single-player games played by the autopilot, read back from the
// event log: waves until the player falls, and a best score that the next
// run with the same settings shows and only a better game replaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "support/ProgramRun.h"

namespace {

struct Game {
  int waves = 0;
  int kills = -1;
  int best_shown = -1;   // at the first wave
  bool new_record = false;
};

// Five minutes of play: the autopilot's games last one or two; the rest
// would only be the winner screen.
Game play(const std::filesystem::path& store, int seed) {
  const rbtest::ProgramResult r = rbtest::run_program(
      "--headless --scene 1Player --bots 1 --seed " + std::to_string(seed) + " --seconds 300 --events -", "", store);
  EXPECT_EQ(r.status, 0) << r.err;
  Game g;
  int kills_seen = 0;
  for (const auto& e : rbtest::json_lines(r.out)) {
    const std::string kind = e.value("event", "");
    if (kind == "wave_start") {
      ++g.waves;
      EXPECT_EQ(e["wave"], g.waves) << "waves in order";
      EXPECT_EQ(e["tanks"], g.waves) << "wave n against n computer tanks";
      if (g.waves == 1) g.best_shown = e["best"];
    } else if (kind == "kill") {
      EXPECT_EQ(e["kills"], ++kills_seen);
    } else if (kind == "game_over") {
      EXPECT_EQ(e["wave"], g.waves);
      g.kills = e["kills"];
    } else if (kind == "best_score") {
      EXPECT_EQ(e["kills"], g.kills);
      g.new_record = e["new_record"];
    }
  }
  EXPECT_EQ(g.kills, kills_seen) << "every death counts, the player's own too";
  return g;
}

TEST(SinglePlayerRuns, AGameEndsWithThePlayersDeathAndTheNextRunShowsItsBest) {
  const auto store = std::filesystem::temp_directory_path() / ("rebound-best-" + std::to_string(::getpid()));
  std::filesystem::remove_all(store);

  const Game first = play(store, 5);
  ASSERT_GE(first.kills, 1) << "the game never ended";
  EXPECT_EQ(first.best_shown, 0);
  EXPECT_TRUE(first.new_record);

  // Different games, same settings: each shows the best so far, and only a
  // better one is a new record.
  int best = first.kills;
  for (int seed : {6, 5}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const Game next = play(store, seed);
    EXPECT_EQ(next.best_shown, best);
    EXPECT_EQ(next.new_record, next.kills > best);
    best = std::max(best, next.kills);
  }
  const std::string settings = rbtest::slurp(store / "settings.json");
  EXPECT_NE(settings.find("\"hard_max_score\": " + std::to_string(best)), std::string::npos) << settings;
  std::filesystem::remove_all(store);
}

}  // namespace
