#include "content/sounds/Clips.h"

namespace content::sounds::clips {

using namespace synth;

namespace {

// Bell: a sine with its inharmonic overtones.
void bell(Buffer& b, double at, float hz, float gain, float decay) {
  const float ratios[] = {1.0f, 2.76f, 5.4f};
  const float gains[] = {1.0f, 0.35f, 0.12f};
  for (int i = 0; i < 3; ++i) {
    Voice v{Wave::Sine, hz * ratios[i]};
    v.env = perc(decay / (1.0f + i));
    v.gain = gain * gains[i];
    add(b, at, 0.002, v);
  }
}

}  // namespace

Buffer heal() {
  // Warm rising arpeggio with a sparkle on top.
  Buffer b = make(1.05);
  Voice tri{Wave::Triangle, 1.0f};
  tri.env = Env{0.005f, 0.12f, 0.3f, 0.12f};
  tri.gain = 0.5f;
  play(b, 480.0f, {{0, 1, 72}, {1, 1, 76}, {2, 1, 79}, {3, 3, 84}}, tri);
  for (int i = 0; i < 4; ++i) bell(b, 0.06 + 0.09 * i, note_hz(96.0f + 3 * i), 0.12f, 0.15f);
  echo(b, 0.09, 0.35, 0.3f);
  normalise(b, 0.75f);
  return b;
}

Buffer pickup_weapon() {
  // The classic power-up: a fast square arpeggio climbing two octaves.
  Buffer b = make(0.75);
  Voice sq{Wave::Pulse25, 1.0f};
  sq.env = Env{0.002f, 0.06f, 0.4f, 0.04f};
  sq.gain = 0.45f;
  play(b, 900.0f, {{0, 1, 67}, {1, 1, 71}, {2, 1, 74}, {3, 1, 79}, {4, 1, 83}, {5, 3, 86}}, sq);
  Voice sub{Wave::Triangle, 1.0f};
  sub.env = Env{0.002f, 0.1f, 0.5f, 0.05f};
  sub.gain = 0.3f;
  play(b, 900.0f, {{0, 3, 55}, {3, 4, 62}}, sub);
  echo(b, 0.07, 0.3, 0.25f);
  filter(b, Filter::Low, 7000.0f, 0.7f);
  normalise(b, 0.75f);
  return b;
}

Buffer pickup_speed() {
  // Revving up: a sweeping saw with a turbo whine.
  Buffer b = make(0.9);
  Voice rev{Wave::Saw, Glide(160.0f, 1100.0f)};
  rev.glide_time = 0.4f;
  rev.env = Env{0.01f, 0.3f, 0.5f, 0.12f};
  rev.gain = 0.4f;
  rev.vibrato_hz = 16.0f;
  rev.vibrato_semitones = 0.8f;
  add(b, 0, 0.42, rev);
  Voice whine{Wave::Square, Glide(800.0f, 2400.0f)};
  whine.glide_time = 0.45f;
  whine.env = Env{0.05f, 0.3f, 0.4f, 0.1f};
  whine.gain = 0.15f;
  add(b, 0.03, 0.42, whine);
  filter(b, Filter::Low, Glide(1500.0f, 7000.0f), 1.3f);
  echo(b, 0.08, 0.3, 0.25f);
  normalise(b, 0.75f);
  return b;
}

Buffer bonus_spawn() {
  // Something magical appears: a shimmering upward sweep and glints.
  Buffer b = make(1.0);
  Voice sweep{Wave::Triangle, Glide(330.0f, 1320.0f)};
  sweep.glide_time = 0.35f;
  sweep.env = Env{0.02f, 0.2f, 0.4f, 0.1f};
  sweep.gain = 0.45f;
  sweep.vibrato_hz = 14.0f;
  sweep.vibrato_semitones = 0.5f;
  add(b, 0, 0.35, sweep);
  for (int i = 0; i < 5; ++i) bell(b, 0.08 + 0.07 * i, note_hz(84.0f + 2 * i + (i % 2) * 3), 0.18f, 0.2f);
  echo(b, 0.11, 0.4, 0.35f);
  normalise(b, 0.7f);
  return b;
}

Buffer bonus_farewell() {
  // The pickup fades away: the appearing sweep turned downward. It plays on
  // the pickup in its last 0.8 s, so it has died away by then.
  Buffer b = make(0.8);
  Voice sweep{Wave::Triangle, Glide(1200.0f, 260.0f)};
  sweep.glide_time = 0.4f;
  sweep.env = Env{0.01f, 0.25f, 0.5f, 0.08f};
  sweep.gain = 0.4f;
  sweep.vibrato_hz = 10.0f;
  sweep.vibrato_semitones = 0.7f;
  add(b, 0, 0.38, sweep);
  Voice ghost{Wave::Pulse12, Glide(600.0f, 130.0f)};
  ghost.glide_time = 0.4f;
  ghost.env = Env{0.01f, 0.25f, 0.4f, 0.08f};
  ghost.gain = 0.12f;
  add(b, 0.02, 0.38, ghost);
  tremolo(b, 12.0f, 0.5f);
  echo(b, 0.1, 0.3, 0.3f);
  filter(b, Filter::Low, 5000.0f, 0.7f);
  normalise(b, 0.65f);
  return b;
}

Buffer heart_spawn() {
  // A gentle two-note bell: a heart is on the field.
  Buffer b = make(1.2);
  bell(b, 0.0, note_hz(88.0f), 0.5f, 0.35f);
  bell(b, 0.14, note_hz(95.0f), 0.5f, 0.45f);
  Voice pad{Wave::Sine, note_hz(76.0f)};
  pad.env = Env{0.02f, 0.3f, 0.3f, 0.2f};
  pad.gain = 0.25f;
  add(b, 0, 0.3, pad);
  echo(b, 0.15, 0.3, 0.25f);
  normalise(b, 0.7f);
  return b;
}

}  // namespace content::sounds::clips
