#include "platform/render/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace rb {

float RenderScale::floor_for(int window_height) {
  if (window_height <= 720) return 1;
  return std::max(0.5f, 720.0f / static_cast<float>(window_height));
}

void RenderScale::set_window_height(int height) {
  if (height == height_) return;
  height_ = height;
  // A new size starts again at the full size: its costs are not known.
  auto_ = 1;
  count_ = 0;
  hold_ = 0;
  checking_ = false;
  tried_floor_ = false;
  no_gain_ = 0;
}

float RenderScale::quantised(float s) const {
  const float lo = floor_for(height_);
  const float q = std::floor(s / kStep + 1e-3f) * kStep;
  return std::clamp(q, lo, 1.0f);
}

float RenderScale::scale() const {
  if (pinned_ > 0) return std::clamp(pinned_, floor_for(height_), 1.0f);
  return auto_;
}

bool RenderScale::frame(double ms, double budget_ms) {
  if (pinned_ > 0 || budget_ms <= 0 || !(ms >= 0)) return false;
  samples_[count_++] = ms;
  if (count_ < kRun) return false;
  count_ = 0;
  double sorted[kRun];
  std::copy(samples_, samples_ + kRun, sorted);
  std::nth_element(sorted, sorted + kRun / 2, sorted + kRun);
  const double median = sorted[kRun / 2];
  if (hold_ > 0) --hold_;
  if (no_gain_ > 0) --no_gain_;
  const float now = auto_;
  if (checking_) {
    checking_ = false;
    if (median > before_ms_ * kGainShare) {
      // No faster: the floor is tried once (the scale-up costs alike at
      // any share, the smaller scene saves the more the smaller it is),
      // then the step is taken back.
      const float lo = floor_for(height_);
      if (!tried_floor_ && now > lo) {
        tried_floor_ = true;
        checking_ = true;
        auto_ = lo;
        return true;
      }
      tried_floor_ = false;
      lowest_ = before_scale_;
      no_gain_ = kNoGainRuns;
      auto_ = before_scale_;
      return true;
    }
    tried_floor_ = false;
  }
  float next = now;
  if (median > budget_ms && (no_gain_ == 0 || now > lowest_)) {
    // The pixels' share of the frame shrinks with the area; the rest does
    // not, so this lands above the budget's aim and the next run goes on.
    const float s = now * static_cast<float>(std::sqrt(0.9 * budget_ms / median));
    next = quantised(std::min(s, now - kStep));
    if (no_gain_ > 0) next = std::max(next, lowest_);
    hold_ = kHoldRuns;
    if (next < now) {
      checking_ = true;
      before_scale_ = now;
      before_ms_ = median;
    }
  } else if (hold_ == 0 && now < 1) {
    // Expected cost at the next size up, as if all of it were pixels.
    const float up = quantised(now + kStep);
    const double expected = median * (up / now) * (up / now);
    if (expected < kUpShare * budget_ms) next = up;
  }
  if (next == now) return false;
  auto_ = next;
  return true;
}

}  // namespace rb
