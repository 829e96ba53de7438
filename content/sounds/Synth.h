#pragma once
// A small synthesiser for the game's clips: oscillators with pitch glides,
// sample-and-hold noise, envelopes, a state-variable filter and a few
// effects. Everything is deterministic: noise comes from seeded generators.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace content::synth {

inline constexpr int kRate = 22050;
using Buffer = std::vector<float>;

size_t frames(double seconds);
Buffer make(double seconds);
double seconds(const Buffer& b);

// MIDI note number to hertz (69 = A4 = 440 Hz).
float note_hz(float midi);

enum class Wave {
  Sine,
  Triangle,
  Saw,
  Square,
  Pulse25,  // 25 % duty: the thin lead of old consoles
  Pulse12,
  Noise     // sample-and-hold noise: the frequency is the rate of new values
};

// A value moving from `from` to `to` over a span: exponentially (pitches,
// cutoffs) or linearly.
struct Glide {
  float from = 440, to = 440;
  bool exponential = true;
  Glide() = default;
  Glide(float f) : from(f), to(f) {}
  Glide(float f, float t, bool expo = true) : from(f), to(t), exponential(expo) {}
};

// Attack to 1, decay towards `sustain` (time constant `decay`), then after
// the note's hold a release (time constant `release`).
struct Env {
  float attack = 0.003f;
  float decay = 0.1f;
  float sustain = 0.0f;
  float release = 0.03f;
};
// A struck sound: quick attack, exponential decay, nothing held.
inline Env perc(float decay, float attack = 0.002f) { return Env{attack, decay, 0.0f, decay}; }
// A held tone: attack, full level while held, release.
inline Env held(float attack, float release) { return Env{attack, 1.0f, 1.0f, release}; }

struct Voice {
  Voice() = default;
  Voice(Wave w, Glide f) : wave(w), freq(f) {}

  Wave wave = Wave::Sine;
  Glide freq;
  float glide_time = -1;      // seconds the glide takes; < 0: the whole hold
  Env env;
  float gain = 0.5f;
  float vibrato_hz = 0;
  float vibrato_semitones = 0;
  uint32_t seed = 1;          // for noise
};

// Adds one note starting at `start` s, held `hold` s, then released. With
// `wrap` the part past the end continues at the start (seamless loops).
void add(Buffer& out, double start, double hold, const Voice& v, bool wrap = false);

// A note of a tune: when and how long, in beats; pitch as a MIDI number
// (fractions bend); loudness 0 to 1.
struct Note {
  float beat, beats, midi, velocity = 1.0f;
};
// Plays `notes` on `instrument` at `bpm`, each held for its beats (times
// `legato`). The instrument's glide, if any, is taken relative to the note.
void play(Buffer& out, float bpm, const std::vector<Note>& notes, const Voice& instrument,
          float legato = 0.9f, bool wrap = false);

enum class Filter { Low, High, Band };
// State-variable filter over [begin, end) seconds (end < 0: to the end),
// cutoff gliding across that span. Resonance 0.5 is gentle, 4 rings.
void filter(Buffer& b, Filter kind, Glide cutoff, float resonance = 0.7f, double begin = 0,
            double end = -1);

// Multiplies by a gain that glides over the buffer (a fade, a swell).
void shape(Buffer& b, Glide gain);
void scale(Buffer& b, float g);
// Scales so that the largest sample is `peak`.
void normalise(Buffer& b, float peak);
// Adds `src` x gain at `at` seconds (grows `into` if needed unless `wrap`).
void mix(Buffer& into, const Buffer& src, double at = 0, float gain = 1, bool wrap = false);
// Feedback echo; with `wrap` the echoes of the end land at the start.
void echo(Buffer& b, double delay, float feedback, float mix_level, bool wrap = false);
// tanh saturation: warmth and punch without hard clipping.
void saturate(Buffer& b, float drive);
void fade_in(Buffer& b, double seconds);
void fade_out(Buffer& b, double seconds);
// `b` holds the loop plus `overlap` seconds more; the extra tail is faded
// into the head, so the loop joins without a click.
void fold_loop(Buffer& b, double overlap);
// `b` played `times` times in a row. A loop made with `wrap` repeats exactly,
// so a part that recurs is made once and repeated.
Buffer repeat(const Buffer& b, int times);
// Amplitude modulation by a raised sine (tremolo, engine pulses).
void tremolo(Buffer& b, float hz, float depth);

float peak(const Buffer& b);
float rms(const Buffer& b);

}  // namespace content::synth
