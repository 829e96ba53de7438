#include "platform/core/Random.h"

#include <cmath>
#include <random>

namespace rb {

namespace {
uint64_t g_seed = 1;
std::mt19937 g_gen(1);
uint64_t g_draws = 0;

// Every draw goes through here, so the count says where the generator is.
uint32_t draw() {
  ++g_draws;
  return g_gen();
}
}  // namespace

void Random::seed(uint64_t s) {
  g_seed = s;
  g_gen.seed(static_cast<std::mt19937::result_type>(s ^ (s >> 32)));
  g_draws = 0;
}
uint64_t Random::current_seed() { return g_seed; }
uint32_t Random::next_u32() { return draw(); }
uint64_t Random::draws() { return g_draws; }

int Random::range_int(int a, int b) {
  if (b <= a) return a;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  // Lemire's multiply-shift keeps it unbiased enough for games and fast.
  return a + static_cast<int>((static_cast<uint64_t>(draw()) * span) >> 32);
}

float Random::value() { return static_cast<float>(draw() / 4294967295.0); }

float Random::range_float(float a, float b) { return a + (b - a) * value(); }

Vec3 Random::inside_unit_sphere() {
  for (;;) {
    Vec3 v(range_float(-1, 1), range_float(-1, 1), range_float(-1, 1));
    // Points outside are redrawn, not scaled in, which keeps the spread even.
    if (glm::dot(v, v) <= 1.0f) return v;
  }
}

Vec2 Random::inside_unit_circle() {
  for (;;) {
    Vec2 v(range_float(-1, 1), range_float(-1, 1));
    if (glm::dot(v, v) <= 1.0f) return v;
  }
}

}  // namespace rb
