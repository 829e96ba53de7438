/*
 * Tests the frame clock, the fixed physics steps taken from it, and the seeded random numbers.
 * Stepper counts its physics callbacks and keeps the delta time last seen inside one, so a table
 * can relate frame length, frame count and time scale to the number of steps.
 */
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "support/EngineFixture.h"

using namespace rb;

namespace {
struct Stepper : Component {
  int steps = 0;
  float step_dt = 0;
  double step_time = 0;
  void on_physics_step() override {
    ++steps;
    // Inside a physics step delta_time() gives the fixed 0.02 s, not the length of the frame.
    step_dt = Time::delta_time();
    step_time = Time::time();
  }
};
using TimeTest = rbtest::EngineTest;
}  // namespace

TEST_F(TimeTest, FixedStepsComeFromTheAccumulator) {
  struct Case {
    double dt;
    int frames;
    float scale;
    int steps;
  };
  // Steps are whole multiples of 0.02 s: 5/60 = 0.083 s holds 4, and the capped 0.333 s holds 16.
  const Case cases[] = {
      {1.0 / 60, 5, 1, 4},   // five frames of 1/60 s give four steps of 0.02 s
      {1.0 / 60, 60, 1, 50}, // one second
      {0.1, 1, 1, 5},        // a long frame catches up
      {1.0 / 60, 60, 0, 0},  // time scale 0 stops physics
      {1.0 / 60, 60, 0.5, 25},
      {1.0, 1, 1, 16},       // capped at 0.333 s
  };
  for (const Case& c : cases) {
    // Time left over from one case would shift the step count of the next.
    Engine::reset();
    auto& s = GameObject::create("o").add_component<Stepper>();
    Time::set_time_scale(c.scale);
    // The first-frame step runs before the first frame's physics steps.
    step(c.frames, c.dt);
    EXPECT_EQ(s.steps, c.steps) << "dt " << c.dt << " frames " << c.frames << " scale " << c.scale;
    if (c.steps) {
      EXPECT_FLOAT_EQ(s.step_dt, 0.02f);
    }
  }
}

TEST_F(TimeTest, FrameTimeIsScaledAndCapped) {
  Engine::run_frame(1.0);
  EXPECT_FLOAT_EQ(Time::unscaled_delta_time(), 0.333f);
  Time::set_time_scale(0.5f);
  Engine::run_frame(0.1);
  EXPECT_FLOAT_EQ(Time::delta_time(), 0.05f);
  EXPECT_FLOAT_EQ(Time::unscaled_delta_time(), 0.1f);
  // A negative scale is stored as 0, so game time can stop but not run backwards.
  Time::set_time_scale(-3);
  EXPECT_EQ(Time::time_scale(), 0.0f);
}

TEST_F(TimeTest, SeededRandomRepeatsAndStaysInRange) {
  Random::seed(42);
  std::vector<int> a;
  for (int i = 0; i < 200; ++i) a.push_back(Random::range_int(2, 11));
  Random::seed(42);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(Random::range_int(2, 11), a[i]);
  int seen_min = 100, seen_max = -100;
  for (int v : a) {
    seen_min = std::min(seen_min, v);
    seen_max = std::max(seen_max, v);
  }
  EXPECT_EQ(seen_min, 2);
  EXPECT_EQ(seen_max, 10) << "the upper bound is excluded";
  // An empty range returns its lower bound.
  EXPECT_EQ(Random::range_int(5, 5), 5);
  for (int i = 0; i < 1000; ++i) {
    const float f = Random::range_float(-1.5f, 2.5f);
    EXPECT_GE(f, -1.5f);
    // Unlike the integer range, the float range may reach its upper bound.
    EXPECT_LE(f, 2.5f);
  }
}
