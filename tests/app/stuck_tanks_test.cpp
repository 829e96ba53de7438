// A wave always ends: in seeded single-player games where the player stands
// still and fires every 0.8 s, no computer tank stands unmoved for long.
// These seeds once left a tank parked at the end of its patrol path, a wall
// between it and the player, neither moving nor firing for the rest of the
// game.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "support/ProgramRun.h"

namespace {

std::filesystem::path standing_and_firing() {
  const auto path = std::filesystem::temp_directory_path() / ("rebound-stand-" + std::to_string(::getpid()));
  std::ofstream out(path);
  for (int i = 1; i * 0.8 < 130; ++i) out << i * 0.8 << " tap Space\n";
  return path;
}

TEST(StuckTanks, NoComputerTankStandsStillForHalfAMinute) {
  const auto script = standing_and_firing();
  for (int seed : {6, 8}) {
    SCOPED_TRACE(seed);
    const rbtest::ProgramResult r = rbtest::run_program("--headless --scene 1Player --seed " + std::to_string(seed) +
                                                        " --input " + script.string() +
                                                        " --seconds 130 --trace 5 --events -");
    ASSERT_EQ(r.status, 0) << r.err;
    std::map<size_t, std::pair<std::vector<float>, double>> still_since;  // tank index: where, since when
    double longest = 0;
    int snapshots = 0;
    for (const auto& e : rbtest::json_lines(r.out)) {
      const std::string kind = e.value("event", "");
      if (kind == "game_over") break;  // the winner screen: everything rests
      if (kind != "snapshot") continue;
      ++snapshots;
      const double t = e["t"];
      const auto& tanks = e["tanks"];
      for (size_t i = 1; i < tanks.size(); ++i) {  // the first is the player
        if (!tanks[i]["active"].get<bool>()) {
          still_since.erase(i);
          continue;
        }
        const std::vector<float> at = tanks[i]["position"];
        auto it = still_since.find(i);
        if (it == still_since.end() || std::hypot(at[0] - it->second.first[0], at[2] - it->second.first[2]) > 0.5f) {
          still_since[i] = {at, t};
          continue;
        }
        longest = std::max(longest, t - it->second.second);
      }
    }
    EXPECT_GT(snapshots, 10);
    EXPECT_LT(longest, 30) << "a computer tank stood still that long";
  }
  std::filesystem::remove(script);
}

}  // namespace
