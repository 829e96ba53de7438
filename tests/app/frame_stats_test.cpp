// Frame statistics: the summary's arithmetic, and the file the program
// writes with --frame-stats.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/FrameStats.h"
#include "support/ProgramRun.h"

namespace {

TEST(FrameStats, PercentilesAreNearestRankOverShortAndLongFrames) {
  struct Case {
    const char* name;
    std::vector<double> ms;
    double median, p95, worst;
  };
  // Frames of a tenth of a second or more are kept apart from the
  // histogram: they must still rank in order with the short ones.
  std::vector<double> hundred;
  for (int i = 1; i <= 100; ++i) hundred.push_back(i);
  std::vector<double> hitches(90, 5.0);
  for (int i = 0; i < 10; ++i) hitches.push_back(150.0 + i);
  const Case cases[] = {
      {"one frame", {7.25}, 7.25, 7.25, 7.25},
      {"1 to 100 ms", hundred, 50, 95, 100},
      {"ten long hitches", hitches, 5, 154, 159},
      {"all long", {300, 200, 250}, 250, 300, 300},
  };
  for (const Case& c : cases) {
    rebound::FrameStats stats;
    for (double ms : c.ms) stats.add(ms, ms / 2, 3, 10);
    const auto s = stats.summary();
    EXPECT_EQ(s.frames, c.ms.size()) << c.name;
    EXPECT_NEAR(s.median_ms, c.median, 0.001) << c.name;
    EXPECT_NEAR(s.p95_ms, c.p95, 0.001) << c.name;
    EXPECT_DOUBLE_EQ(s.worst_ms, c.worst) << c.name;
    EXPECT_NEAR(s.median_work_ms, c.median / 2, 0.001) << c.name;
  }
}

TEST(FrameStats, TheSettledWorstLeavesOutTheFirstSecondOnly) {
  struct Case {
    const char* name;
    std::vector<double> ms;
    double worst, settled;
  };
  std::vector<double> early(100, 10.0), late(200, 10.0), edge(100, 10.0);
  early[5] = 70;  // a program built while the first second was still loading
  late[150] = 70;  // the same stall in play, past the first second
  edge.push_back(40);  // the frame that starts exactly one second in counts
  const Case cases[] = {
      {"stall while loading", early, 70, 10},
      {"stall in play", late, 70, 70},
      {"the second's edge", edge, 40, 40},
      {"one long first frame", {1500, 12, 11}, 1500, 12},
  };
  for (const Case& c : cases) {
    rebound::FrameStats stats;
    for (double ms : c.ms) stats.add(ms, ms, 1, 1);
    const auto s = stats.summary();
    EXPECT_DOUBLE_EQ(s.worst_ms, c.worst) << c.name;
    EXPECT_DOUBLE_EQ(s.worst_settled_ms, c.settled) << c.name;
  }
}

TEST(FrameStats, DrawsAndTrianglesTakeTheMedianFrameNotTheMean) {
  rebound::FrameStats stats;
  // One menu frame with a thousand draws must not move the figure.
  for (int i = 0; i < 9; ++i) stats.add(1, 1, 40, 5000 + i);
  stats.add(1, 1, 1000, 900000);
  const auto s = stats.summary();
  EXPECT_EQ(s.median_draws, 40);
  EXPECT_EQ(s.median_triangles, 5004);
  EXPECT_EQ(rebound::FrameStats().summary().frames, 0u);
  EXPECT_EQ(rebound::FrameStats().summary().median_ms, 0);
}

TEST(FrameStatsProgram, HeadlessRunWritesTheSummaryAndABadPathIsRefusedFirst) {
  const auto file = std::filesystem::temp_directory_path() / ("rebound-frames-" + std::to_string(::getpid()));
  auto r = rbtest::run_program("--headless --scene 2Player --bots both --seed 3 --frames 120 --frame-stats " +
                               file.string());
  ASSERT_EQ(r.status, 0) << r.err;
  const auto j = nlohmann::json::parse(rbtest::slurp(file));
  std::filesystem::remove(file);
  EXPECT_EQ(j["mode"], "headless");
  EXPECT_EQ(j["frames"], 119);  // the first frame is the launch, not a frame time
  const double median = j["frame_ms"]["median"], p95 = j["frame_ms"]["p95"], worst = j["frame_ms"]["worst"];
  EXPECT_GT(median, 0);
  EXPECT_LE(median, p95);
  EXPECT_LE(p95, worst);
  EXPECT_LE(j["frame_ms"]["worst_after_first_second"].get<double>(), worst);
  EXPECT_EQ(j["draws"]["median"], 0);
  EXPECT_FALSE(j.contains("first_present_ms"));

  r = rbtest::run_program("--headless --frames 10 --frame-stats /nonexistent-folder/frames.json");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("/nonexistent-folder/frames.json"), std::string::npos) << r.err;
}

}  // namespace
