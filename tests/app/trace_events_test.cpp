// The event log of a seeded bot duel read as a script would: periodic
// snapshots of the tanks, the end of every shell and the arena's theme.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include <unistd.h>

#include "DuelEvents.h"

namespace {

using rbtest::Events;

TEST(TraceEvents, SnapshotsFollowTheTanksAndAgreeWithHitsAndDeaths) {
  const Events ev = rbtest::run_duel("--seconds 25 --seed 3 --bots both --trace 1");
  const Events snaps = rbtest::of_kind(ev, "snapshot");
  ASSERT_GE(snaps.size(), 20u);
  for (size_t i = 1; i < snaps.size(); ++i)
    EXPECT_NEAR(snaps[i]["t"].get<double>() - snaps[i - 1]["t"].get<double>(), 1.0, 1.0 / 60 + 1e-6);

  // Replay the log: the last health and state each hit and death leaves
  // must be what the next snapshot shows.
  std::map<int, double> health{{1, 12}, {2, 12}};
  std::map<int, bool> active{{1, true}, {2, true}};
  std::set<std::string> moved;
  nlohmann::json first_pos;
  bool decided = false, between_rounds = false;
  for (const auto& e : ev) {
    const std::string kind = e["event"];
    if (kind == "hit") health[e["player"].get<int>()] = e["health"].get<double>();
    if (kind == "tank_destroyed") active[e["player"].get<int>()] = false;
    // Tanks are re-placed and restored while the next arena loads, unless
    // the round decided the match.
    if (kind == "round_end") between_rounds = true;
    if (kind == "match_end") decided = true, between_rounds = false;
    if (kind == "round_start") {
      between_rounds = false;
      health = {{1, 12}, {2, 12}};
      active = {{1, true}, {2, true}};
    }
    if (kind != "snapshot" || between_rounds) continue;
    ASSERT_EQ(e["tanks"].size(), 2u);
    for (const auto& t : e["tanks"]) {
      const int p = t["player"];
      SCOPED_TRACE("player " + std::to_string(p) + " at " + std::to_string(e["t"].get<double>()));
      EXPECT_DOUBLE_EQ(t["health"].get<double>(), health[p]);
      EXPECT_EQ(t["active"].get<bool>(), active[p]);
      EXPECT_GE(t["magazine"].get<int>(), 0);
      EXPECT_LE(t["magazine"].get<int>(), 5);
      EXPECT_GE(t["heading"].get<double>(), 0);
      EXPECT_LT(t["heading"].get<double>(), 360);
      ASSERT_EQ(t["position"].size(), 3u);
      if (first_pos.is_null()) first_pos = t["position"];
      if (t["position"] != first_pos) moved.insert(std::to_string(p));
    }
  }
  EXPECT_TRUE(decided);
  EXPECT_FALSE(moved.empty());  // the bots drive
}

TEST(TraceEvents, EveryShellEndHasAReasonAndTankEndsMatchHits) {
  const Events ev = rbtest::run_duel("--seconds 25 --seed 1 --bots both");
  const Events ends = rbtest::of_kind(ev, "shell_end");
  const Events shots = rbtest::of_kind(ev, "shot");
  ASSERT_FALSE(ends.empty());
  EXPECT_LE(ends.size(), shots.size());
  size_t tank_ends = 0;
  for (size_t i = 0; i < ev.size(); ++i) {
    if (ev[i]["event"] != "shell_end") continue;
    const std::string reason = ev[i]["reason"];
    EXPECT_TRUE(reason == "lifetime" || reason == "tank" || reason == "limit") << reason;
    // Shrapnel shells and their fragments have no shooter to name.
    if (ev[i].contains("player")) {
      EXPECT_TRUE(ev[i]["player"] == 1 || ev[i]["player"] == 2);
    }
    if (reason != "tank") continue;
    ++tank_ends;
    // The hit it made comes just before it, in the same frame.
    bool hit = false;
    for (size_t j = i; j-- > 0 && ev[j]["frame"] == ev[i]["frame"];)
      hit = hit || ev[j]["event"] == "hit";
    EXPECT_TRUE(hit) << ev[i].dump();
  }
  EXPECT_LE(tank_ends, rbtest::of_kind(ev, "hit").size());
  EXPECT_GT(ends.size(), tank_ends);  // some shells run out of time
}

TEST(TraceEvents, TheArenaWritesItsThemeWhenItLoads) {
  const Events ev = rbtest::run_duel("--seconds 1 --seed 5");
  const long arena = [&] {
    for (size_t i = 0; i < ev.size(); ++i)
      if (rbtest::is_arena(ev[i])) return static_cast<long>(i);
    return -1L;
  }();
  ASSERT_GE(arena, 0);
  const Events themes = rbtest::of_kind(ev, "theme");
  ASSERT_EQ(themes.size(), 1u);
  EXPECT_EQ(themes[0]["frame"], ev[arena]["frame"]);
  const std::string t = themes[0]["theme"];
  EXPECT_TRUE(t == "ice" || t == "dust" || t == "forest") << t;
  EXPECT_EQ(themes[0]["night"], false);
}

}  // namespace

// Physics steps at 50 Hz and frames come at 60: a driving tank's real
// position stands still on every sixth frame, but the picture (the drawn
// position) moves by the same distance on every frame.
TEST(TraceEvents, DrivingTankIsDrawnMovingEveryFrame) {
  const auto script =
      std::filesystem::temp_directory_path() / ("rebound-trace-drive-" + std::to_string(::getpid()) + ".txt");
  std::ofstream(script) << "3.2 down D\n";
  const Events ev = rbtest::run_duel("--seconds 4.5 --seed 3 --trace 0.016666667 --input " + script.string());
  std::filesystem::remove(script);
  auto along = [](const nlohmann::json& a, const nlohmann::json& b) {
    return std::hypot(b[0].get<double>() - a[0].get<double>(), b[2].get<double>() - a[2].get<double>());
  };
  nlohmann::json last;
  int frames = 0, real_stills = 0;
  double least = 1e9, most = 0;
  for (const auto& e : rbtest::of_kind(ev, "snapshot")) {
    if (e["t"].get<double>() < 3.6) continue;  // up to speed
    const nlohmann::json& tank = e["tanks"][0];
    ASSERT_EQ(tank["player"], 1);
    if (!last.is_null()) {
      ++frames;
      if (along(last["position"], tank["position"]) == 0) ++real_stills;
      const double d = along(last["drawn"], tank["drawn"]);
      least = std::min(least, d);
      most = std::max(most, d);
    }
    last = tank;
  }
  ASSERT_GE(frames, 45);
  EXPECT_GE(real_stills, frames / 6 - 1);
  EXPECT_GT(least, 0.05);
  EXPECT_LT(most / least, 1.05) << least << " to " << most << " a frame";
}
