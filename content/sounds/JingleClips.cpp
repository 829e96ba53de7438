#include "content/sounds/Clips.h"
#include "content/sounds/Instruments.h"

namespace content::sounds::clips {

using namespace synth;
using band::Drum;

Buffer menu_swoosh() {
  // Air moving past as the menu's halves slide: noise swept upwards in a
  // soft band, swelling and fading with the motion.
  Buffer b = make(0.42);
  Voice air{Wave::Noise, 8000.0f};
  air.env = held(0.16f, 0.24f);
  air.gain = 0.5f;
  air.seed = 37;
  add(b, 0, 0.14, air);
  filter(b, Filter::Band, Glide(500.0f, 2600.0f), 1.4f);
  fade_out(b, 0.18);
  normalise(b, 0.45f);
  return b;
}

Buffer ui_click() {
  // Short, soft and dry: it plays under every button.
  Buffer b = make(0.07);
  Voice tone{Wave::Sine, Glide(1800.0f, 1200.0f)};
  tone.glide_time = 0.01f;
  tone.env = perc(0.01f, 0.0005f);
  tone.gain = 0.6f;
  add(b, 0, 0.001, tone);
  Voice tick{Wave::Noise, 20000.0f};
  tick.env = perc(0.003f, 0.0003f);
  tick.gain = 0.5f;
  tick.seed = 91;
  add(b, 0, 0.001, tick);
  filter(b, Filter::Band, 3500.0f, 0.9f);
  normalise(b, 0.6f);
  return b;
}

Buffer score() {
  // A point on the board: the two-note coin.
  Buffer b = make(0.6);
  Voice sq{Wave::Square, 1.0f};
  sq.env = Env{0.002f, 0.2f, 0.5f, 0.08f};
  sq.gain = 0.35f;
  play(b, 800.0f, {{0, 1, 83}, {1, 3.5f, 88}}, sq, 1.0f);
  filter(b, Filter::Low, 6000.0f, 0.7f);
  echo(b, 0.09, 0.3, 0.2f);
  normalise(b, 0.7f);
  return b;
}

Buffer duel_victory() {
  // The fanfare of a won duel: a triplet pickup into a big major chord.
  const float bpm = 150.0f;
  Buffer b = make(2.9);
  std::vector<Note> tune = {{0, 0.33f, 67}, {0.33f, 0.33f, 72}, {0.67f, 0.33f, 76},
                            {1, 0.75f, 79},  {1.75f, 0.25f, 76}, {2, 4, 84}};
  play(b, bpm, tune, band::lead(), 0.92f);
  std::vector<Note> horns;
  band::chord(horns, 1, 0.9f, {60, 64, 67}, 0.8f);
  band::chord(horns, 2, 4, {60, 64, 67, 72});
  Buffer brass = make(2.9);
  play(brass, bpm, horns, band::brass());
  filter(brass, Filter::Low, Glide(1200.0f, 4000.0f), 1.0f);
  mix(b, brass);
  play(b, bpm, {{0, 1, 43}, {1, 1, 48}, {2, 4, 36}}, band::bass());
  band::drums(b, bpm,
              {{0, Drum::Snare, 0.5f}, {0.33f, Drum::Snare, 0.6f}, {0.67f, Drum::Snare, 0.8f},
               {1, Drum::Kick}, {1, Drum::Hat}, {1.5f, Drum::Hat}, {2, Drum::Kick}, {2, Drum::OpenHat},
               {2, Drum::Snare}});
  echo(b, 0.2, 0.3, 0.18f);
  fade_out(b, 0.3);
  normalise(b, 0.85f);
  return b;
}

Buffer game_over() {
  // Wah, wah, wah, waaah: slowing chromatic steps down, the last one sagging.
  const float bpm = 100.0f;
  Buffer b = make(3.2);
  Voice horn = band::brass();
  horn.gain = 0.3f;
  std::vector<Note> fall = {{0, 0.9f, 67}, {1, 0.9f, 66}, {2, 0.9f, 65}};
  play(b, bpm, fall, horn);
  Voice last = horn;
  last.freq = Glide(1.0f, 0.94f);
  last.glide_time = 1.6f;
  last.vibrato_hz = 4.5f;
  last.vibrato_semitones = 0.4f;
  play(b, bpm, {{3, 2.4f, 64}}, last);
  filter(b, Filter::Low, 1600.0f, 1.4f);
  Voice low = band::bass();
  low.env = Env{0.01f, 0.4f, 0.6f, 0.2f};
  play(b, bpm, {{0, 1, 43}, {1, 1, 42}, {2, 1, 41}, {3, 2.5f, 40}}, low);
  band::drums(b, bpm, {{0, Drum::Kick, 0.7f}, {1, Drum::Kick, 0.6f}, {2, Drum::Kick, 0.5f},
                       {3, Drum::Kick}, {3, Drum::Snare, 0.5f}});
  fade_out(b, 0.4);
  normalise(b, 0.8f);
  return b;
}

Buffer wave_won() {
  // A wave cleared: a quick, bright climb and a ta-da.
  const float bpm = 200.0f;
  Buffer b = make(1.5);
  play(b, bpm, {{0, 0.5f, 72}, {0.5f, 0.5f, 76}, {1, 0.5f, 79}, {1.5f, 0.5f, 84}, {2, 0.5f, 79},
                {2.5f, 2.5f, 86}},
       band::lead(), 0.9f);
  std::vector<Note> pad;
  band::chord(pad, 2.5f, 2.5f, {62, 66, 69}, 0.8f);
  play(b, bpm, pad, band::soft_lead());
  play(b, bpm, {{0, 2, 48}, {2.5f, 2.5f, 50}}, band::bass());
  band::drums(b, bpm, {{0, Drum::Kick}, {1, Drum::Hat}, {2, Drum::Snare}, {2.5f, Drum::Kick},
                       {2.5f, Drum::OpenHat}});
  echo(b, 0.15, 0.3, 0.15f);
  fade_out(b, 0.2);
  normalise(b, 0.8f);
  return b;
}

}  // namespace content::sounds::clips
