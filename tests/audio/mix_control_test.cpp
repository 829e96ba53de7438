// Panning by position across the listener, and the master limiter that
// keeps the voices playing together from ever clipping.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <vector>

#include "platform/audio/MixControl.h"

using namespace rb;

namespace {

TEST(StereoPan, FollowsThePositionAcrossTheListenersRightVector) {
  ListenerPose ears;
  ears.position = Vec3(3, 40, 0);
  ears.right = Vec3(0, 0, 1);  // a camera looking down with screen right along +z
  ears.half_width = 20;
  const struct {
    Vec3 at;
    float pan;
  } cases[] = {
      {{3, 0, 0}, 0.0f},       // under the camera: both ears alike
      {{-9, 0, 0}, 0.0f},      // up or down the screen does not pan
      {{3, 0, 10}, 0.5f},      // half-way to the right edge
      {{3, 0, -20}, -1.0f},    // the left edge
      {{3, 0, -55}, -1.0f},    // beyond it: no further
      {{3, 0, 31}, 1.0f},
  };
  for (const auto& c : cases) EXPECT_NEAR(stereo_pan(ears, c.at), c.pan, 1e-5f) << c.at.z;

  ears.half_width = 0;
  EXPECT_EQ(stereo_pan(ears, Vec3(3, 0, 10)), 0.0f) << "a listener that pans nothing";
  ears.half_width = 20;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(stereo_pan(ears, Vec3(nan, 0, 0)), 0.0f);
}

TEST(MixLimiter, TheLoudestTheMixCanGetStaysUnderTheCeilingAndComesBackSmoothly) {
  MixLimiter limiter;
  const float dt = 1.0f / 60;
  // A quiet mix passes untouched.
  EXPECT_FLOAT_EQ(limiter.update(0.5f, 1.0f, dt), 1.0f);
  // Sounds pile up: the gain drops in the same update, never a frame late.
  for (float load : {1.2f, 2.5f, 4.0f, 3.0f}) {
    const float g = limiter.update(load, 0.8f, dt);
    EXPECT_LE(g * load * 0.8f, MixLimiter::kCeiling + 1e-5f) << load;
  }
  // They end: the gain comes back over a few tenths of a second, not at once.
  const float low = limiter.gain();
  const float after_one = limiter.update(0.3f, 0.8f, dt);
  EXPECT_GT(after_one, low);
  EXPECT_LT(after_one - low, 0.2f * (1 - low));
  for (int i = 0; i < 120; ++i) limiter.update(0.3f, 0.8f, dt);
  EXPECT_NEAR(limiter.gain(), 1.0f, 0.01f);
  // Bad figures never give a gain outside 0 to 1.
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -3.0f}) {
    const float g = limiter.update(bad, 1.0f, dt);
    EXPECT_TRUE(g >= 0 && g <= 1) << bad;
  }
}

TEST(DeviceStartFrame, CopiesOfOneLoopStartApartOnlyWhereTheSourceAsks) {
  const AudioClipPtr loop = make_clip("engine", 1000, std::vector<float>(1000, 0.1f));
  AudioSource engine, plain;
  engine.set_own_loop_phase(true);
  AudioSource::Voice v;
  v.clip = loop;
  v.looping = true;
  v.position = 250;
  std::vector<double> starts;
  for (uint64_t id = 1; id <= 8; ++id) {
    v.id = id;
    const double at = device_start_frame(engine, v);
    EXPECT_GE(at, 0.0);
    EXPECT_LT(at, 1000.0);
    starts.push_back(at);
    EXPECT_EQ(device_start_frame(plain, v), 250.0) << "a source that does not ask keeps its place";
  }
  for (size_t i = 1; i < starts.size(); ++i)
    EXPECT_GT(std::fabs(starts[i] - starts[i - 1]), 100.0) << "two engines started one after the other";
  v.looping = false;
  EXPECT_EQ(device_start_frame(engine, v), 250.0) << "a one-shot is never moved";
}

}  // namespace
