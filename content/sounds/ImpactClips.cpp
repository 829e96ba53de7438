#include "content/sounds/Clips.h"

namespace content::sounds::clips {

using namespace synth;

namespace {

// A struck object: a noise transient through a band, plus ringing partials.
struct Strike {
  double length;
  float band_hz;        // colour of the transient
  float transient_decay;
  const float* partials;
  int partial_count;
  float ring_decay;     // of the lowest partial; higher ones die faster
  float ring_gain;
  Wave ring_wave;
  uint32_t seed;
};

Buffer strike(const Strike& s) {
  Buffer b = make(s.length);
  Buffer hitb = make(s.length);
  Voice noise{Wave::Noise, 18000.0f};
  noise.env = perc(s.transient_decay);
  noise.gain = 1.0f;
  noise.seed = s.seed;
  add(hitb, 0, 0.003, noise);
  filter(hitb, Filter::Band, s.band_hz, 1.1f);
  mix(b, hitb, 0, 1.4f);
  for (int i = 0; i < s.partial_count; ++i) {
    Voice ring{s.ring_wave, s.partials[i]};
    ring.env = perc(s.ring_decay / (1.0f + 0.6f * i));
    ring.gain = s.ring_gain / (1.0f + 0.4f * i);
    add(b, 0.001 * i, 0.005, ring);
  }
  return b;
}

// Bright glassy pings at scattered times: ice.
void tinkle(Buffer& b, int count, double spread, float low_hz, float gain, uint32_t seed) {
  uint32_t r = seed * 2654435761u + 1;
  for (int i = 0; i < count; ++i) {
    r = r * 1664525u + 1013904223u;
    const double at = (r >> 8) % 1000 / 1000.0 * spread;
    r = r * 1664525u + 1013904223u;
    Voice ping{Wave::Sine, low_hz * (1.0f + (r >> 8) % 1000 / 400.0f)};
    ping.env = perc(0.05f + 0.02f * (i % 3));
    ping.gain = gain * (1.0f - 0.5f * static_cast<float>(at / spread));
    add(b, at, 0.002, ping);
  }
}

}  // namespace

Buffer shell_end_ice() {
  // The shell shatters like an icicle.
  static const float partials[] = {2637.0f, 3951.0f, 5274.0f};
  Buffer b = strike({0.45, 5000.0f, 0.012f, partials, 3, 0.12f, 0.25f, Wave::Sine, 61});
  tinkle(b, 7, 0.18, 2200.0f, 0.22f, 62);
  filter(b, Filter::High, 400.0f, 0.7f);
  normalise(b, 0.75f);
  return b;
}

Buffer tink() {
  // A shell glancing off a wall: a small, high, metallic ping, short enough
  // for a shell that bounces several times a second.
  static const float partials[] = {2380.0f, 3710.0f, 5150.0f};
  Buffer b = strike({0.18, 6500.0f, 0.004f, partials, 3, 0.045f, 0.45f, Wave::Sine, 67});
  filter(b, Filter::High, 700.0f, 0.7f);
  normalise(b, 0.6f);
  return b;
}

Buffer shell_end_dust() {
  // A soft puff of sand.
  Buffer b = make(0.45);
  Voice puff{Wave::Noise, 12000.0f};
  puff.env = Env{0.01f, 0.09f, 0.0f, 0.09f};
  puff.gain = 1.0f;
  puff.seed = 63;
  add(b, 0, 0.01, puff);
  filter(b, Filter::Low, Glide(2200.0f, 350.0f), 0.8f);
  Voice thud{Wave::Sine, Glide(120.0f, 60.0f)};
  thud.env = perc(0.05f);
  thud.gain = 0.5f;
  add(b, 0, 0.01, thud);
  Buffer grains = make(0.45);
  Voice sand{Wave::Noise, 20000.0f};
  sand.env = Env{0.03f, 0.12f, 0.0f, 0.12f};
  sand.gain = 0.25f;
  sand.seed = 64;
  add(grains, 0.02, 0.01, sand);
  filter(grains, Filter::High, 3000.0f, 0.7f);
  tremolo(grains, 37.0f, 0.7f);
  mix(b, grains);
  normalise(b, 0.75f);
  return b;
}

Buffer shell_end_forest() {
  // A knock on wood, with a rustle of leaves.
  static const float partials[] = {310.0f, 587.0f, 1040.0f};
  Buffer b = strike({0.45, 900.0f, 0.015f, partials, 3, 0.06f, 0.5f, Wave::Triangle, 65});
  Buffer leaves = make(0.45);
  Voice rustle{Wave::Noise, 20000.0f};
  rustle.env = Env{0.02f, 0.1f, 0.0f, 0.1f};
  rustle.gain = 0.3f;
  rustle.seed = 66;
  add(leaves, 0.01, 0.05, rustle);
  filter(leaves, Filter::Band, 4500.0f, 0.9f);
  tremolo(leaves, 23.0f, 0.8f);
  mix(b, leaves);
  filter(b, Filter::High, 80.0f, 0.7f);
  normalise(b, 0.75f);
  return b;
}

Buffer hit() {
  // A shell on armour: a bright clang over a punch.
  static const float partials[] = {523.0f, 1187.0f, 1864.0f, 2730.0f};
  Buffer b = strike({0.5, 2500.0f, 0.025f, partials, 4, 0.14f, 0.35f, Wave::Triangle, 71});
  Voice punch{Wave::Sine, Glide(220.0f, 70.0f)};
  punch.glide_time = 0.08f;
  punch.env = perc(0.06f);
  punch.gain = 0.8f;
  add(b, 0, 0.01, punch);
  saturate(b, 1.5f);
  normalise(b, 0.85f);
  return b;
}

Buffer hit_armoured() {
  // A big tank shrugs a shell off: a heavy, low, ringing dong.
  static const float partials[] = {196.0f, 463.0f, 771.0f, 1219.0f, 1700.0f};
  Buffer b = strike({1.1, 1200.0f, 0.03f, partials, 5, 0.3f, 0.4f, Wave::Triangle, 72});
  Voice punch{Wave::Sine, Glide(130.0f, 45.0f)};
  punch.glide_time = 0.12f;
  punch.env = perc(0.1f);
  punch.gain = 0.9f;
  add(b, 0, 0.01, punch);
  saturate(b, 1.8f);
  normalise(b, 0.88f);
  return b;
}

Buffer hit_ice() {
  // A shell on a frozen tank: crunching ice rather than metal.
  static const float partials[] = {1760.0f, 2793.0f, 4186.0f};
  Buffer b = strike({0.5, 6000.0f, 0.03f, partials, 3, 0.09f, 0.2f, Wave::Sine, 73});
  tinkle(b, 10, 0.25, 1800.0f, 0.2f, 74);
  Voice punch{Wave::Sine, Glide(300.0f, 120.0f)};
  punch.env = perc(0.04f);
  punch.gain = 0.5f;
  add(b, 0, 0.01, punch);
  filter(b, Filter::High, 150.0f, 0.7f);
  normalise(b, 0.8f);
  return b;
}

Buffer ice_tick() {
  // The frozen block's countdown: a crisp clock tick.
  Buffer b = make(0.12);
  Voice tick{Wave::Noise, 20000.0f};
  tick.env = perc(0.004f, 0.0005f);
  tick.gain = 1.0f;
  tick.seed = 75;
  add(b, 0, 0.001, tick);
  filter(b, Filter::Band, 3200.0f, 2.5f);
  Voice tone{Wave::Sine, 2093.0f};
  tone.env = perc(0.02f, 0.0005f);
  tone.gain = 0.3f;
  add(b, 0, 0.001, tone);
  normalise(b, 0.7f);
  return b;
}

Buffer ice_crack() {
  // The block breaks: a split, crackles running through it, falling shards.
  Buffer b = make(0.9);
  Buffer split = make(0.9);
  Voice crack{Wave::Noise, 20000.0f};
  crack.env = perc(0.05f);
  crack.gain = 1.0f;
  crack.seed = 76;
  add(split, 0, 0.005, crack);
  filter(split, Filter::High, Glide(1500.0f, 4000.0f), 0.9f);
  mix(b, split);
  uint32_t r = 77;
  for (int i = 0; i < 14; ++i) {
    r = r * 1664525u + 1013904223u;
    const double at = 0.02 + (r >> 8) % 1000 / 1000.0 * 0.35;
    Buffer pop = make(0.04);
    Voice v{Wave::Noise, 16000.0f};
    v.env = perc(0.004f);
    v.gain = 0.6f;
    v.seed = 80 + i;
    add(pop, 0, 0.001, v);
    filter(pop, Filter::Band, 2500.0f + 400.0f * (i % 5), 1.5f);
    mix(b, pop, at);
  }
  tinkle(b, 12, 0.6, 1500.0f, 0.22f, 78);
  Voice thud{Wave::Sine, Glide(180.0f, 70.0f)};
  thud.env = perc(0.06f);
  thud.gain = 0.6f;
  add(b, 0, 0.01, thud);
  fade_out(b, 0.1);
  normalise(b, 0.85f);
  return b;
}

}  // namespace content::sounds::clips
