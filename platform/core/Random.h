#pragma once
// One generator for the whole run, seeded from the command line, so that a
// seeded run repeats exactly.
#include <cstdint>

#include "platform/core/Math.h"

namespace rb {

class Random {
 public:
  static void seed(uint64_t s);
  static uint64_t current_seed();
  // An integer in [a, b); a when b <= a.
  static int range_int(int a, int b);
  // A float in [a, b].
  static float range_float(float a, float b);
  static float value();  // [0, 1]
  static Vec3 inside_unit_sphere();
  static Vec2 inside_unit_circle();
  static uint32_t next_u32();
  // Numbers drawn since the last seed: with the seed, the generator's state.
  static uint64_t draws();
};

}  // namespace rb
