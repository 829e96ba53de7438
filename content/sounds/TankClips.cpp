#include <cmath>

#include "content/sounds/Clips.h"

namespace content::sounds::clips {

using namespace synth;

namespace {

// A diesel loop: a buzzing low note pulsed at the firing rate, track clatter
// on top. Every rate is a whole number of cycles per loop, and the tail is
// folded into the head, so the loop never clicks.
struct EngineTone {
  float base_hz;       // the buzzing note
  float sub_gain;      // an octave below it
  float firing_hz;     // pulses of the cylinders
  float clatter_hz;    // the tracks' rattle
  float clatter_gain;
  float brightness;    // low-pass cutoff of the note
  float floor_hz;      // nothing below this is kept (0: all of it)
  float peak;          // loudness of the finished loop
  uint32_t seed;
};

Buffer engine(float loop_s, const EngineTone& e) {
  const float overlap = 0.08f;
  Buffer b = make(loop_s + overlap);
  const float len = static_cast<float>(seconds(b));
  const auto whole = [&](float hz) { return std::round(hz * loop_s) / loop_s; };
  Voice body{Wave::Saw, whole(e.base_hz)};
  body.env = held(0.001f, 0.01f);
  body.gain = 0.5f;
  add(b, 0, len, body);
  if (e.sub_gain > 0) {
    Voice sub{Wave::Square, whole(e.base_hz * 0.5f)};
    sub.env = held(0.001f, 0.01f);
    sub.gain = e.sub_gain;
    add(b, 0, len, sub);
  }
  filter(b, Filter::Low, e.brightness, 1.2f);
  tremolo(b, whole(e.firing_hz), 0.65f);

  Buffer rumble = make(len);
  Voice noise{Wave::Noise, 900.0f};
  noise.env = held(0.001f, 0.01f);
  noise.gain = 0.35f;
  noise.seed = e.seed;
  add(rumble, 0, len, noise);
  filter(rumble, Filter::Low, 260.0f, 0.8f);
  tremolo(rumble, whole(e.firing_hz), 0.5f);
  mix(b, rumble);

  Buffer clatter = make(len);
  Voice grit{Wave::Noise, 9000.0f};
  grit.env = held(0.001f, 0.01f);
  grit.gain = e.clatter_gain;
  grit.seed = e.seed + 7;
  add(clatter, 0, len, grit);
  filter(clatter, Filter::Band, 1800.0f, 1.5f);
  tremolo(clatter, whole(e.clatter_hz), 0.9f);
  mix(b, clatter);

  // Twice: the filter's own slope is gentle, and a drone below it is what
  // a phone speaker cannot play and headphones make tiring.
  if (e.floor_hz > 0) {
    filter(b, Filter::High, e.floor_hz, 0.7f);
    filter(b, Filter::High, e.floor_hz, 0.7f);
  }
  fold_loop(b, overlap);
  saturate(b, 1.6f);
  normalise(b, e.peak);
  return b;
}

}  // namespace

// Idle: a lazy mid-low burble, its energy where small speakers play it
// (80 to 400 Hz), quieter than driving so that moving is what is heard.
Buffer engine_idle() {
  return engine(1.0f, {.base_hz = 96, .sub_gain = 0, .firing_hz = 11, .clatter_hz = 6, .clatter_gain = 0.05f,
                       .brightness = 420, .floor_hz = 85, .peak = 0.42f, .seed = 11});
}

// Driving: a harder, faster note with the tracks' clatter; its fundamental
// sits just above what a phone speaker drops, so moving is heard there too.
Buffer engine_drive() {
  return engine(1.0f, {.base_hz = 84, .sub_gain = 0.15f, .firing_hz = 22, .clatter_hz = 14, .clatter_gain = 0.22f,
                       .brightness = 900, .floor_hz = 75, .peak = 0.8f, .seed = 12});
}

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
