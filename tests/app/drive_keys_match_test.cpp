// Drive keys remapped in the settings drive the tank in a duel: with
// player 1's "up" stored as I, holding I moves the tank and holding W no
// longer does.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "DuelEvents.h"

namespace {

// How far player 1's tank went while `key` was held (seconds 4 to 6 of the duel).
double moved_holding(const std::string& key) {
  const auto dir = std::filesystem::temp_directory_path() / ("rebound-drive-" + std::to_string(::getpid()) + key);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "settings.json") << R"({"Drive1Up": "I"})";
  std::ofstream(dir / "in.txt") << "4.0 down " << key << "\n6.0 up " << key << "\n";
  const auto r = rbtest::run_program(
      "--headless --scene 2Player --seed 3 --seconds 6.5 --trace 0.5 --events - --input " + (dir / "in.txt").string(),
      "", dir);
  EXPECT_EQ(r.status, 0) << r.err;
  double x0 = NAN, z0 = NAN, x1 = NAN, z1 = NAN;
  for (const auto& e : rbtest::of_kind(rbtest::json_lines(r.out), "snapshot"))
    for (const auto& t : e["tanks"]) {
      if (t["player"] != 1) continue;
      const double t_at = e["t"].get<double>();
      if (t_at <= 4.0) x0 = t["position"][0], z0 = t["position"][2];
      if (t_at <= 6.0) x1 = t["position"][0], z1 = t["position"][2];
    }
  std::filesystem::remove_all(dir);
  return std::hypot(x1 - x0, z1 - z0);
}

TEST(DriveKeysInTheMatch, TheRemappedKeyDrivesAndTheOldOneNoLonger) {
  EXPECT_GT(moved_holding("I"), 3.0);
  EXPECT_LT(moved_holding("W"), 0.2);
}

}  // namespace
