// Pacing the presents where vsync was asked for but the swap does not wait
// for the display: only a run of fast frames turns it on, the wait tops the
// frame up to the display's period, and a swap that waits for the display
// turns it off.
#include <gtest/gtest.h>

#include "platform/window/SwapPacer.h"

using rb::SwapPacer;

namespace {

// Feeds `n` frames of the given swap time and interval; the last wait.
double feed(SwapPacer& p, int n, double swap_s, double since_s) {
  double wait = 0;
  for (int i = 0; i < n; ++i) wait = p.after_swap(swap_s, since_s);
  return wait;
}

TEST(SwapPacer, PacesOnlyARunOfFastFrames) {
  struct Case {
    const char* what;
    double swap_s, since_s;
    bool paced;
  };
  const Case cases[] = {
      {"a menu at 500 frames a second on a virtual display", 0.0001, 0.002, true},
      {"a real vsync: the swap waits", 0.012, 0.0167, false},
      {"frames slower than the display", 0.0001, 0.02, false},
      {"frames just over half the period", 0.0001, 0.009, false},
      {"software GL: a swap that copies for a millisecond", 0.0012, 0.004, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SwapPacer p(60);
    const double wait = feed(p, SwapPacer::kQuickSwaps + 5, c.swap_s, c.since_s);
    EXPECT_EQ(p.pacing(), c.paced);
    if (c.paced)
      EXPECT_NEAR(wait, 1.0 / 60 - c.since_s, 1e-9);
    else
      EXPECT_EQ(wait, 0);
  }
}

TEST(SwapPacer, StartsAfterARunAndStopsWhenTheDisplayWaits) {
  SwapPacer p(50);
  EXPECT_EQ(feed(p, SwapPacer::kQuickSwaps - 1, 0.0001, 0.003), 0);
  EXPECT_FALSE(p.pacing());
  // One slow frame breaks the run.
  p.after_swap(0.0001, 0.03);
  EXPECT_EQ(feed(p, SwapPacer::kQuickSwaps - 1, 0.0001, 0.003), 0);
  EXPECT_GT(p.after_swap(0.0001, 0.003), 0.0169);
  EXPECT_TRUE(p.pacing());
  // Paced frames come a period apart and stay paced; a frame that took
  // longer than the period waits no more.
  EXPECT_NEAR(p.after_swap(0.0001, 0.005), 0.015, 1e-9);
  EXPECT_EQ(p.after_swap(0.0001, 0.025), 0);
  EXPECT_TRUE(p.pacing());
  // The display starts pacing (the window moved to a real screen).
  EXPECT_EQ(p.after_swap(0.01, 0.02), 0);
  EXPECT_FALSE(p.pacing());
  EXPECT_EQ(p.after_swap(0.0001, 0.003), 0);
}

TEST(SwapPacer, AnUnknownRefreshRateIsTakenAsSixtyHertz) {
  for (const double hz : {0.0, -5.0}) EXPECT_DOUBLE_EQ(SwapPacer(hz).period(), 1.0 / 60);
  EXPECT_DOUBLE_EQ(SwapPacer(144).period(), 1.0 / 144);
}

}  // namespace
