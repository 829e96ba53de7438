#pragma once
// A clean engine for each test, and a frame stepper at 1/60 s.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/store/Store.h"

namespace rbtest {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rb::Engine::reset();
    rb::Store::open_in_memory();
    // No key or press left over from an earlier test.
    rb::Input::reset();
  }
  void TearDown() override { rb::Engine::reset(); }

  static void step(int frames = 1, double dt = 1.0 / 60.0) {
    for (int i = 0; i < frames; ++i) rb::Engine::run_frame(dt);
  }
  // Steps until `seconds` of unscaled time have passed.
  static void step_seconds(double seconds, double dt = 1.0 / 60.0) {
    const double end = rb::Time::unscaled_time() + seconds - 1e-9;
    while (rb::Time::unscaled_time() < end) rb::Engine::run_frame(dt);
  }
};

}  // namespace rbtest
