#include "content/sounds/Clips.h"

namespace content::sounds::clips {

using namespace synth;

namespace {

// The crack of a muzzle: a short burst of bright noise closing down.
Buffer muzzle(double len, float from_hz, float to_hz, float decay, uint32_t seed) {
  Buffer b = make(len);
  Voice noise{Wave::Noise, 16000.0f};
  noise.env = perc(decay);
  noise.gain = 1.0f;
  noise.seed = seed;
  add(b, 0, 0.005, noise);
  filter(b, Filter::Low, Glide(from_hz, to_hz), 0.9f);
  return b;
}

}  // namespace

Buffer shot_normal() {
  // The arcade "pew-thump": a square dropping fast over a soft pop.
  Buffer b = make(0.32);
  Voice pew{Wave::Pulse25, Glide(1100.0f, 140.0f)};
  pew.glide_time = 0.13f;
  pew.env = perc(0.07f);
  pew.gain = 0.45f;
  add(b, 0, 0.03, pew);
  Voice thump{Wave::Sine, Glide(180.0f, 60.0f)};
  thump.glide_time = 0.08f;
  thump.env = perc(0.06f);
  thump.gain = 0.7f;
  add(b, 0, 0.01, thump);
  mix(b, muzzle(0.32, 6000.0f, 500.0f, 0.035f, 31), 0, 0.6f);
  filter(b, Filter::High, 50.0f, 0.7f);
  saturate(b, 1.4f);
  normalise(b, 0.85f);
  return b;
}

Buffer shot_big() {
  // A cannon: a deep drop, a long crack and a rumbling tail.
  Buffer b = make(0.85);
  Voice boom{Wave::Sine, Glide(150.0f, 38.0f)};
  boom.glide_time = 0.3f;
  boom.env = perc(0.18f);
  boom.gain = 1.0f;
  add(b, 0, 0.02, boom);
  Voice growl{Wave::Square, Glide(420.0f, 70.0f)};
  growl.glide_time = 0.22f;
  growl.env = perc(0.09f);
  growl.gain = 0.3f;
  add(b, 0, 0.02, growl);
  mix(b, muzzle(0.85, 5000.0f, 250.0f, 0.12f, 32), 0, 0.9f);
  saturate(b, 2.0f);
  filter(b, Filter::Low, Glide(9000.0f, 1500.0f), 0.7f);
  normalise(b, 0.9f);
  return b;
}

Buffer missile_launch() {
  // Ignition pop, then a rising rocket whoosh.
  Buffer b = make(1.3);
  Buffer whoosh = make(1.3);
  Voice air{Wave::Noise, 20000.0f};
  air.env = Env{0.08f, 0.5f, 0.25f, 0.2f};
  air.gain = 1.0f;
  air.seed = 41;
  add(whoosh, 0, 0.55, air);
  filter(whoosh, Filter::Band, Glide(500.0f, 3200.0f), 2.0f);
  mix(b, whoosh, 0, 1.2f);
  Voice burn{Wave::Saw, Glide(70.0f, 160.0f)};
  burn.env = Env{0.02f, 0.4f, 0.3f, 0.15f};
  burn.gain = 0.35f;
  burn.vibrato_hz = 30.0f;
  burn.vibrato_semitones = 1.0f;
  add(b, 0, 0.6, burn);
  mix(b, muzzle(1.3, 4000.0f, 300.0f, 0.05f, 42), 0, 0.8f);
  filter(b, Filter::High, 60.0f, 0.7f);
  normalise(b, 0.8f);
  return b;
}

Buffer missile_beep() {
  // A homing beep, looped on the missile: one blip per loop.
  Buffer b = make(0.35);
  Voice blip{Wave::Square, 1480.0f};
  blip.env = Env{0.002f, 0.05f, 0.6f, 0.012f};
  blip.gain = 0.4f;
  add(b, 0, 0.06, blip);
  Voice under{Wave::Sine, 740.0f};
  under.env = Env{0.002f, 0.05f, 0.6f, 0.012f};
  under.gain = 0.3f;
  add(b, 0, 0.06, under);
  filter(b, Filter::Low, 5000.0f, 0.7f);
  normalise(b, 0.6f);
  return b;
}

Buffer laser() {
  // A charged zap that settles into a humming beam and dies away, about as
  // long as the beam stays on.
  Buffer b = make(1.95);
  Voice zap{Wave::Saw, Glide(2600.0f, 320.0f)};
  zap.glide_time = 0.25f;
  zap.env = perc(0.12f);
  zap.gain = 0.5f;
  add(b, 0, 0.05, zap);
  Voice beam{Wave::Saw, 220.0f};
  beam.env = Env{0.04f, 0.4f, 0.6f, 0.35f};
  beam.gain = 0.35f;
  beam.vibrato_hz = 9.0f;
  beam.vibrato_semitones = 0.6f;
  add(b, 0.03, 1.1, beam);
  Voice beam2 = beam;
  beam2.freq = Glide(331.0f);
  beam2.vibrato_hz = 7.0f;
  beam2.gain = 0.25f;
  add(b, 0.03, 1.1, beam2);
  Voice sparkle{Wave::Pulse12, 880.0f};
  sparkle.env = Env{0.05f, 0.5f, 0.5f, 0.3f};
  sparkle.gain = 0.12f;
  sparkle.vibrato_hz = 13.0f;
  sparkle.vibrato_semitones = 3.0f;
  add(b, 0.05, 1.0, sparkle);
  filter(b, Filter::Low, Glide(7000.0f, 1200.0f), 1.6f);
  normalise(b, 0.8f);
  return b;
}

Buffer magazine_full() {
  // "Ready": two quick rising blips.
  Buffer b = make(0.22);
  Voice blip{Wave::Pulse25, 988.0f};
  blip.env = perc(0.03f);
  blip.gain = 0.4f;
  add(b, 0, 0.04, blip);
  blip.freq = Glide(1319.0f);
  add(b, 0.07, 0.05, blip);
  filter(b, Filter::Low, 6000.0f, 0.7f);
  normalise(b, 0.6f);
  return b;
}

}  // namespace content::sounds::clips
