#include <algorithm>

#include "content/sounds/Clips.h"

namespace content::sounds::clips {

using namespace synth;

namespace {

struct Blast {
  double length;       // seconds
  float boom_hz;       // start of the sub drop
  float crunch_hz;     // sample-and-hold rate of the noise: lower is grittier
  float bright_hz;     // cutoff at the flash
  float decay;         // time constant of the body
  int crackles;        // debris pops in the tail
  uint32_t seed;
};

Buffer blast(const Blast& p) {
  Buffer b = make(p.length);
  const float len = static_cast<float>(p.length);
  // The body: crunchy noise whose cutoff closes as the fireball cools.
  Buffer body = make(p.length);
  Voice noise{Wave::Noise, p.crunch_hz};
  noise.env = Env{0.004f, p.decay, 0.0f, p.decay};
  noise.gain = 1.0f;
  noise.seed = p.seed;
  add(body, 0, len, noise);
  filter(body, Filter::Low, Glide(p.bright_hz, 180.0f), 0.9f);
  mix(b, body);
  // The thump you feel.
  Voice boom{Wave::Sine, Glide(p.boom_hz, 28.0f)};
  boom.glide_time = 0.35f;
  boom.env = perc(p.decay * 0.6f);
  boom.gain = 1.1f;
  add(b, 0, 0.03, boom);
  // Debris: short bright pops scattered over the first part of the tail.
  uint32_t r = p.seed * 747796405u + 2891336453u;
  for (int i = 0; i < p.crackles; ++i) {
    r = r * 1664525u + 1013904223u;
    const double at = 0.05 + (r >> 8) % 1000 / 1000.0 * std::min(0.9, p.length * 0.55);
    Buffer pop = make(0.05);
    Voice v{Wave::Noise, 14000.0f};
    v.env = perc(0.006f);
    v.gain = 0.5f - 0.03f * (i % 5);
    v.seed = p.seed + 100 + i;
    add(pop, 0, 0.002, v);
    filter(pop, Filter::Band, 1500.0f + 300.0f * (i % 7), 1.2f);
    mix(b, pop, at, 1.0f - static_cast<float>(at / p.length));
  }
  saturate(b, 2.2f);
  fade_out(b, 0.08);
  normalise(b, 0.92f);
  return b;
}

}  // namespace

Buffer tank_explosion(int variant) {
  static const Blast variants[] = {
      {1.4, 110.0f, 5000.0f, 4200.0f, 0.28f, 9, 51},
      {1.6, 95.0f, 3500.0f, 3600.0f, 0.34f, 12, 52},
      {1.3, 125.0f, 7000.0f, 5000.0f, 0.24f, 7, 53},
  };
  return blast(variants[((variant % 3) + 3) % 3]);
}

Buffer explosion_big() { return blast({2.3, 80.0f, 2600.0f, 3000.0f, 0.5f, 16, 54}); }

Buffer explosion_small() { return blast({0.7, 160.0f, 9000.0f, 6000.0f, 0.12f, 4, 55}); }

}  // namespace content::sounds::clips
