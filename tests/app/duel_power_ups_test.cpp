// Power-ups in whole duels played by the autopilot, read back from the
// event log: every pickup is taken only after it appeared, every special
// shot comes from a bonus its tank took, and a frozen tank thaws or dies.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "DuelEvents.h"

namespace {

using rbtest::Events;
using rbtest::of_kind;

TEST(DuelPowerUps, BonusesAreSpawnedTakenAndFiredInOrder) {
  std::set<std::string> taken_kinds, fired_kinds;
  for (int seed : {21, 22, 23, 24, 25, 26}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const Events ev = rbtest::run_duel("--bots both --seconds 300 --seed " + std::to_string(seed));
    ASSERT_EQ(of_kind(ev, "match_end").size(), 1u);
    std::map<std::string, int> lying;                 // spawned, by kind, not yet taken or expired
    std::map<int, std::string> holds;                 // player -> weapon bonus last taken
    std::map<int, bool> frozen;
    for (const auto& e : ev) {
      const std::string kind = e.value("event", "");
      if (kind == "bonus_spawned") {
        ++lying[e["type"].get<std::string>()];
        EXPECT_EQ(e["speed"].get<bool>(), e["type"] == "Speed");
      } else if (kind == "bonus_taken") {
        const std::string type = e["type"];
        EXPECT_GT(lying[type], 0) << type << " taken before one appeared";
        // A speed bonus stays open to a second tank for a moment.
        if (type != "Speed") --lying[type];
        if (type != "Speed") holds[e["player"].get<int>()] = type;
        taken_kinds.insert(type);
      } else if (kind == "special_shot") {
        const int player = e["player"];
        EXPECT_EQ(holds[player], e["type"].get<std::string>()) << "fired a bonus it never took";
        holds.erase(player);
        fired_kinds.insert(e["type"]);
      } else if (kind == "frozen") {
        frozen[e["player"].get<int>()] = true;
      } else if (kind == "thawed" || kind == "tank_destroyed") {
        frozen[e["player"].get<int>()] = false;
      }
    }
    for (const auto& [player, still] : frozen) EXPECT_FALSE(still) << "player " << player << " never thawed";
  }
  // Across these duels the autopilots take bonuses of most kinds and fire them.
  EXPECT_GE(taken_kinds.size(), 5u);
  EXPECT_GE(fired_kinds.size(), 4u);
}

}  // namespace
