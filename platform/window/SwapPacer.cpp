#include "platform/window/SwapPacer.h"

#include <algorithm>

namespace rb {

SwapPacer::SwapPacer(double refresh_hz) : period_(1.0 / (refresh_hz > 0 ? refresh_hz : 60.0)) {}

double SwapPacer::after_swap(double swap_s, double since_last_s) {
  // A swap that took half a period waited for the display (a software
  // copy into the window takes a millisecond or two).
  if (swap_s >= period_ / 2) {
    quick_ = 0;
    pacing_ = false;
    return 0;
  }
  if (!pacing_) {
    // Frames less than half a period apart: nothing holds them to the
    // display.
    quick_ = since_last_s < period_ / 2 ? quick_ + 1 : 0;
    pacing_ = quick_ >= kQuickSwaps;
    if (!pacing_) return 0;
  }
  return std::max(0.0, period_ - since_last_s);
}

}  // namespace rb
