// The duel's arena draw, seen from outside: over many seeds every duel
// arena comes up, and nothing else does.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "DuelEvents.h"

namespace {

TEST(DuelArenas, ManySeedsLoadEveryDuelArenaAndOnlyThose) {
  std::map<std::string, int> seen;
  for (int seed = 1; seed <= 60; ++seed) {
    const auto ev = rbtest::run_duel("--bots both --frames 5 --seed " + std::to_string(seed));
    int arenas = 0;
    for (const auto& e : ev)
      if (rbtest::is_arena(e)) ++seen[e["name"].get<std::string>()], ++arenas;
    EXPECT_EQ(arenas, 1) << "seed " << seed << ": one arena under the match at the start";
  }
  for (int n = 2; n <= 10; ++n) EXPECT_GT(seen["Level" + std::to_string(n)], 0) << "Level" << n << " never drawn";
  for (const auto& [name, count] : seen) {
    const int n = std::stoi(name.substr(5));
    EXPECT_TRUE(n >= 2 && n <= 10) << name << " is not a duel arena (" << count << " times)";
  }
}

}  // namespace
