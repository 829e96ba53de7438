#include <gtest/gtest.h>

#include "platform/window/WindowFit.h"

using rb::fit_window;
using rb::WindowSize;

TEST(WindowFit, ASizeThatDoesNotFitBecomesTheLargest16By9Inside) {
  const struct {
    WindowSize wanted, area, expected;
  } cases[] = {
      {{1280, 720}, {1920, 1050}, {1280, 720}},  // fits: as asked
      {{1000, 800}, {1024, 900}, {1000, 800}},   // fits: its own shape kept
      {{1280, 720}, {1024, 600}, {1024, 576}},   // too wide: the width limits
      {{1280, 720}, {1280, 690}, {1226, 689}},   // a panel takes the height: the height limits
      {{1280, 720}, {600, 1024}, {600, 337}},    // a screen stood upright
      {{3000, 2000}, {1366, 740}, {1315, 739}},  // a size kept from a bigger screen
      {{1280, 720}, {40, 30}, {64, 64}},         // never below the smallest window
      {{1280, 720}, {0, 0}, {1280, 720}},        // nothing known of the screen
  };
  for (const auto& c : cases) {
    const WindowSize got = fit_window(c.wanted, c.area);
    EXPECT_EQ(got, c.expected) << c.wanted.width << "x" << c.wanted.height << " on " << c.area.width << "x"
                               << c.area.height << " gave " << got.width << "x" << got.height;
  }
}
