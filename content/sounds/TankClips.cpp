#include <cmath>

#include "content/sounds/Clips.h"

namespace content::sounds::clips {

using namespace synth;

namespace {

// A diesel loop: a buzzing low note pulsed at the firing rate, track clatter
// on top. Every rate is a whole number of cycles per loop, and the tail is
// folded into the head, so the loop never clicks.
Buffer engine(float loop_s, float base_hz, float firing_hz, float clatter_hz, float clatter_gain,
              float brightness, uint32_t seed) {
  const float overlap = 0.08f;
  Buffer b = make(loop_s + overlap);
  const float len = static_cast<float>(seconds(b));
  const auto whole = [&](float hz) { return std::round(hz * loop_s) / loop_s; };
  Voice body{Wave::Saw, whole(base_hz)};
  body.env = held(0.001f, 0.01f);
  body.gain = 0.5f;
  add(b, 0, len, body);
  Voice sub{Wave::Square, whole(base_hz * 0.5f)};
  sub.env = held(0.001f, 0.01f);
  sub.gain = 0.3f;
  add(b, 0, len, sub);
  filter(b, Filter::Low, brightness, 1.2f);
  tremolo(b, whole(firing_hz), 0.65f);

  Buffer rumble = make(len);
  Voice noise{Wave::Noise, 900.0f};
  noise.env = held(0.001f, 0.01f);
  noise.gain = 0.35f;
  noise.seed = seed;
  add(rumble, 0, len, noise);
  filter(rumble, Filter::Low, 260.0f, 0.8f);
  tremolo(rumble, whole(firing_hz), 0.5f);
  mix(b, rumble);

  Buffer clatter = make(len);
  Voice grit{Wave::Noise, 9000.0f};
  grit.env = held(0.001f, 0.01f);
  grit.gain = clatter_gain;
  grit.seed = seed + 7;
  add(clatter, 0, len, grit);
  filter(clatter, Filter::Band, 1800.0f, 1.5f);
  tremolo(clatter, whole(clatter_hz), 0.9f);
  mix(b, clatter);

  fold_loop(b, overlap);
  saturate(b, 1.6f);
  normalise(b, 0.55f);
  return b;
}

}  // namespace

Buffer engine_idle() { return engine(1.0f, 46.0f, 11.0f, 6.0f, 0.05f, 380.0f, 11); }

Buffer engine_drive() { return engine(1.0f, 72.0f, 22.0f, 14.0f, 0.22f, 900.0f, 12); }

Buffer tank_collision() {
  Buffer b = make(0.5);
  // Two steel hulls: a dull thud with a couple of clanging, inharmonic partials.
  Voice thud{Wave::Sine, Glide(140.0f, 55.0f)};
  thud.glide_time = 0.12f;
  thud.env = perc(0.09f);
  thud.gain = 0.9f;
  add(b, 0, 0.02, thud);
  const float partials[] = {233.0f, 417.0f, 689.0f, 1130.0f};
  const float decays[] = {0.16f, 0.11f, 0.08f, 0.05f};
  for (int i = 0; i < 4; ++i) {
    Voice ring{Wave::Triangle, partials[i]};
    ring.env = perc(decays[i]);
    ring.gain = 0.22f;
    add(b, 0.004 * i, 0.01, ring);
  }
  Buffer crunch = make(0.5);
  Voice noise{Wave::Noise, 12000.0f};
  noise.env = perc(0.03f);
  noise.gain = 0.8f;
  noise.seed = 21;
  add(crunch, 0, 0.01, noise);
  filter(crunch, Filter::Low, Glide(3500.0f, 600.0f), 0.8f);
  mix(b, crunch);
  saturate(b, 1.5f);
  normalise(b, 0.85f);
  return b;
}

}  // namespace content::sounds::clips
