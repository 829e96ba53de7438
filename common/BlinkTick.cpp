/*
 * Turns frame times into an on/off blink, latched so that staying on one multiple flips it once.
 */
#include "common/BlinkTick.h"

bool BlinkTick::step(float dt) {
  counter_ -= dt;
  const int hundredths = static_cast<int>(counter_ * 100);
  // A countdown of 0.483 gives 48 and may flip; 0.475 gives 47 and re-arms the latch.
  if (hundredths % 4 != 0) {
    at_multiple_ = false;
  } else if (!at_multiple_) {
    at_multiple_ = true;
    if (flips_ < 4) {
      lit_ = !lit_;
      ++flips_;
    }
  }
  return lit_;
}

void BlinkTick::reset() {
  counter_ = 0.5f;
  flips_ = 0;
}
