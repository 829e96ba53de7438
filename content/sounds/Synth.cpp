#include "content/sounds/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace content::synth {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kTableBits = 12;
constexpr int kTableSize = 1 << kTableBits;
constexpr double kSilence = 2e-4;

// sin(2 pi x) by table with linear interpolation: clips are made at start-up
// and a library sine per sample is most of the cost.
const std::array<float, kTableSize + 1>& sine_table() {
  static const auto table = [] {
    std::array<float, kTableSize + 1> t{};
    for (int i = 0; i <= kTableSize; ++i) t[i] = static_cast<float>(std::sin(2.0 * kPi * i / kTableSize));
    return t;
  }();
  return table;
}

// `phase` is in [0, 1).
inline float fast_sin(double phase) {
  const auto& t = sine_table();
  const double x = phase * kTableSize;
  const int whole = static_cast<int>(x);
  const int i = whole & (kTableSize - 1);
  const float f = static_cast<float>(x - whole);
  return t[i] + (t[i + 1] - t[i]) * f;
}

// Softens the jump of a saw or square edge (polyBLEP), so high notes do not
// fold back into harsh aliases at our modest sample rate.
inline float blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return static_cast<float>(t + t - t * t - 1.0);
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return static_cast<float>(t * t + t + t + 1.0);
  }
  return 0.0f;
}

// Centred on zero: a narrow pulse's raw +1/-1 carries a large DC offset
// (-0.5 at 25 %), which wastes headroom and thumps where a note starts.
inline float pulse(double phase, double dt, double duty) {
  float v = static_cast<float>((phase < duty ? 1.0 : -1.0) + (1.0 - 2.0 * duty));
  v += blep(phase, dt);
  double p2 = phase - duty;
  if (p2 < 0) p2 += 1.0;
  v -= blep(p2, dt);
  return v;
}

class Rng {
 public:
  explicit Rng(uint32_t seed) : s_(seed * 2654435761u + 0x9e3779b9u) {
    if (s_ == 0) s_ = 1;
  }
  float next() {  // in [-1, 1]
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return static_cast<float>(s_) * (2.0f / 4294967295.0f) - 1.0f;
  }

 private:
  uint32_t s_;
};

// Per-sample steps of a glide over `n` frames.
struct GlideStep {
  double value, step;
  bool exponential;
  size_t left;
  double target;
  GlideStep(const Glide& g, size_t n) : value(g.from), exponential(g.exponential), left(n), target(g.to) {
    const double span = std::max<size_t>(n, 1);
    if (exponential && g.from > 0 && g.to > 0)
      step = std::pow(static_cast<double>(g.to) / g.from, 1.0 / span);
    else {
      exponential = false;
      step = (static_cast<double>(g.to) - g.from) / span;
    }
  }
  double next() {
    const double v = value;
    if (left > 0) {
      --left;
      value = exponential ? value * step : value + step;
    } else {
      value = target;
    }
    return v;
  }
};

}  // namespace

size_t frames(double s) { return s <= 0 ? 0 : static_cast<size_t>(std::lround(s * kRate)); }
Buffer make(double s) { return Buffer(frames(s), 0.0f); }
double seconds(const Buffer& b) { return static_cast<double>(b.size()) / kRate; }

float note_hz(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }

namespace {

// One note of one waveform; made a template so the per-sample loop carries no
// choice of waveform.
template <Wave W>
void add_wave(Buffer& out, double start, double hold, const Voice& v, bool wrap) {
  if (out.empty()) return;
  const double rate = kRate;
  const double inv_rate = 1.0 / rate;
  const size_t hold_frames = frames(std::max(hold, static_cast<double>(v.env.attack)));
  const size_t tail_frames = frames(v.env.release * 7.0);
  size_t total = hold_frames + tail_frames;
  const long long first = static_cast<long long>(std::llround(start * rate));
  if (!wrap) {
    if (first >= static_cast<long long>(out.size())) return;
    total = std::min<size_t>(total, out.size() - std::max<long long>(first, 0));
  }
  const double glide_s = v.glide_time < 0 ? hold : v.glide_time;
  GlideStep freq(v.freq, frames(glide_s));
  const size_t attack_frames = std::max<size_t>(frames(v.env.attack), 1);
  const double decay_mul = std::exp(-1.0 / (std::max(v.env.decay, 1e-4f) * rate));
  const double release_mul = std::exp(-1.0 / (std::max(v.env.release, 1e-4f) * rate));
  const double sustain = v.env.sustain;
  const double vib_step = v.vibrato_hz / rate;
  const double vib_depth = v.vibrato_semitones * std::log(2.0) / 12.0;
  constexpr double duty = W == Wave::Pulse25 ? 0.25 : W == Wave::Pulse12 ? 0.125 : 0.5;
  // Below this level the rest of a note is inaudible under anything else
  // (about -74 dB): stopping there is most of what makes the music cheap.
  const double quiet = kSilence / std::max(std::fabs(v.gain), 1e-6f);
  Rng rng(v.seed);
  double phase = 0, vib_phase = 0, decay_level = 1.0, level = 0;
  float held_noise = rng.next();
  const long long n = static_cast<long long>(out.size());
  // Where the next sample lands; with `wrap` it runs round the buffer.
  long long at = first;
  if (wrap) at = ((first % n) + n) % n;
  for (size_t i = 0; i < total; ++i, ++at) {
    if (wrap && at == n) at = 0;
    // Envelope.
    if (i < attack_frames) {
      level = static_cast<double>(i + 1) / attack_frames;
    } else if (i < hold_frames) {
      decay_level *= decay_mul;
      level = sustain + (1.0 - sustain) * decay_level;
      if (sustain == 0 && level < quiet) break;
    } else {
      level *= release_mul;
      if (level < quiet) break;
    }
    double f = freq.next();
    if (vib_depth != 0) {
      f *= 1.0 + vib_depth * fast_sin(vib_phase);
      vib_phase += vib_step;
      if (vib_phase >= 1.0) vib_phase -= 1.0;
    }
    const double step = f * inv_rate;  // a multiply: a divide here was most of the cost
    [[maybe_unused]] const double dt = std::min(step, 0.5);
    float s = 0;
    if constexpr (W == Wave::Sine) {
      s = fast_sin(phase);
    } else if constexpr (W == Wave::Triangle) {
      s = static_cast<float>(4.0 * std::fabs(phase - 0.5) - 1.0);
    } else if constexpr (W == Wave::Saw) {
      s = static_cast<float>(2.0 * phase - 1.0) - blep(phase, dt);
    } else if constexpr (W == Wave::Noise) {
      s = held_noise;
    } else {
      s = pulse(phase, dt, duty);
    }
    phase += step;
    if (phase >= 1.0) {
      phase -= std::floor(phase);
      if constexpr (W == Wave::Noise) {
        held_noise = rng.next();
        // A steady hold length would ring as a tone at the hold rate: jitter it.
        phase += 0.25 * rng.next();
      }
    }
    if (at < 0) continue;
    out[static_cast<size_t>(at)] += static_cast<float>(s * level * v.gain);
  }
}

}  // namespace

void add(Buffer& out, double start, double hold, const Voice& v, bool wrap) {
  switch (v.wave) {
    case Wave::Sine: return add_wave<Wave::Sine>(out, start, hold, v, wrap);
    case Wave::Triangle: return add_wave<Wave::Triangle>(out, start, hold, v, wrap);
    case Wave::Saw: return add_wave<Wave::Saw>(out, start, hold, v, wrap);
    case Wave::Square: return add_wave<Wave::Square>(out, start, hold, v, wrap);
    case Wave::Pulse25: return add_wave<Wave::Pulse25>(out, start, hold, v, wrap);
    case Wave::Pulse12: return add_wave<Wave::Pulse12>(out, start, hold, v, wrap);
    case Wave::Noise: return add_wave<Wave::Noise>(out, start, hold, v, wrap);
  }
}

void play(Buffer& out, float bpm, const std::vector<Note>& notes, const Voice& instrument, float legato,
          bool wrap) {
  if (out.empty()) return;
  const double beat_s = 60.0 / bpm;
  const float base = instrument.freq.from > 0 ? instrument.freq.from : 1.0f;
  // Tunes repeat their notes: a pitched note of one length sounds the same
  // every time, so each is made once and mixed in at its loudness. Noise
  // differs per note (its seed), so it is made each time.
  std::map<std::pair<float, float>, Buffer> made;
  for (const Note& n : notes) {
    Voice v = instrument;
    const float hz = note_hz(n.midi);
    v.freq = Glide(hz, hz * instrument.freq.to / base, instrument.freq.exponential);
    const double start = n.beat * beat_s, hold = n.beats * beat_s * legato;
    if (instrument.wave == Wave::Noise) {
      v.gain = instrument.gain * n.velocity;
      v.seed = instrument.seed + static_cast<uint32_t>(n.beat * 16.0f);
      add(out, start, hold, v, wrap);
      continue;
    }
    auto it = made.find({n.midi, n.beats});
    if (it == made.end()) {
      Buffer note = make(std::max(hold, static_cast<double>(v.env.attack)) + v.env.release * 7.0 + 1.0 / kRate);
      add(note, 0, hold, v);
      it = made.emplace(std::make_pair(n.midi, n.beats), std::move(note)).first;
    }
    const Buffer& note = it->second;
    const size_t n_out = out.size();
    size_t at = frames(start);
    if (!wrap && at >= n_out) continue;
    at %= n_out;
    for (size_t i = 0; i < note.size(); ++i, ++at) {
      if (at == n_out) {
        if (!wrap) break;
        at = 0;
      }
      out[at] += note[i] * n.velocity;
    }
  }
}

void filter(Buffer& b, Filter kind, Glide cutoff, float resonance, double begin, double end) {
  const size_t from = std::min(frames(begin), b.size());
  const size_t to = end < 0 ? b.size() : std::min(frames(end), b.size());
  if (to <= from) return;
  GlideStep fc(cutoff, to - from);
  const double k = 1.0 / std::max(resonance, 0.05f);
  double ic1 = 0, ic2 = 0, a1 = 0, a2 = 0, a3 = 0;
  for (size_t i = from; i < to; ++i) {
    const double f = fc.next();
    // The coefficients only need refreshing now and then as the cutoff glides.
    if (((i - from) & 15) == 0) {
      const double g = std::tan(kPi * std::clamp(f, 10.0, kRate * 0.45) / kRate);
      a1 = 1.0 / (1.0 + g * (g + k));
      a2 = g * a1;
      a3 = g * a2;
    }
    const double v0 = b[i];
    const double v3 = v0 - ic2;
    const double v1 = a1 * ic1 + a2 * v3;
    const double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    double y = v2;
    if (kind == Filter::Band) y = v1;
    if (kind == Filter::High) y = v0 - k * v1 - v2;
    b[i] = static_cast<float>(y);
  }
}

void shape(Buffer& b, Glide gain) {
  GlideStep g(gain, b.size());
  for (float& s : b) s *= static_cast<float>(g.next());
}

void scale(Buffer& b, float g) {
  for (float& s : b) s *= g;
}

float peak(const Buffer& b) {
  float p = 0;
  for (float s : b) p = std::max(p, std::fabs(s));
  return p;
}

float rms(const Buffer& b) {
  if (b.empty()) return 0;
  double sum = 0;
  for (float s : b) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / b.size()));
}

void normalise(Buffer& b, float target) {
  const float p = peak(b);
  if (p > 1e-9f) scale(b, target / p);
}

void mix(Buffer& into, const Buffer& src, double at, float gain, bool wrap) {
  if (src.empty()) return;
  const size_t start = frames(at);
  if (wrap) {
    if (into.empty()) return;
    size_t to = start % into.size();
    for (size_t i = 0; i < src.size(); ++i, ++to) {
      if (to == into.size()) to = 0;
      into[to] += src[i] * gain;
    }
    return;
  }
  if (into.size() < start + src.size()) into.resize(start + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) into[start + i] += src[i] * gain;
}

void echo(Buffer& b, double delay, float feedback, float mix_level, bool wrap) {
  const size_t d = std::max<size_t>(frames(delay), 1);
  const Buffer dry = b;
  float g = mix_level;
  for (size_t tap = 1; g > 0.01f && tap < 16; ++tap, g *= feedback) {
    const size_t shift = d * tap;
    if (wrap) {
      size_t at = shift % b.size();
      for (size_t i = 0; i < dry.size(); ++i, ++at) {
        if (at == b.size()) at = 0;
        b[at] += dry[i] * g;
      }
    } else {
      for (size_t i = shift; i < b.size(); ++i) b[i] += dry[i - shift] * g;
    }
  }
}

namespace {

// A rational stand-in for tanh: within 2 % of it, flat from |x| = 3 on (its
// slope reaches 0 there, so the knee stays soft) and far cheaper per sample.
inline float soft_clip(float x) {
  if (x >= 3.0f) return 1.0f;
  if (x <= -3.0f) return -1.0f;
  const float x2 = x * x;
  return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

}  // namespace

void saturate(Buffer& b, float drive) {
  const float norm = 1.0f / soft_clip(drive);
  for (float& s : b) s = soft_clip(s * drive) * norm;
}

void fade_in(Buffer& b, double s) {
  const size_t n = std::min(frames(s), b.size());
  for (size_t i = 0; i < n; ++i) b[i] *= static_cast<float>(i) / n;
}

void fade_out(Buffer& b, double s) {
  const size_t n = std::min(frames(s), b.size());
  for (size_t i = 0; i < n; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / n;
}

void fold_loop(Buffer& b, double overlap) {
  const size_t o = frames(overlap);
  if (o == 0 || b.size() <= 2 * o) return;
  const size_t loop = b.size() - o;
  // The tail continues from the loop's last sample, so it starts the loop;
  // equal-power, since head and tail are unrelated noise as often as tone.
  for (size_t i = 0; i < o; ++i) {
    const double w = (static_cast<double>(i) + 0.5) / o * (kPi / 2);
    b[i] = static_cast<float>(b[i] * std::sin(w) + b[loop + i] * std::cos(w));
  }
  b.resize(loop);
}

Buffer repeat(const Buffer& b, int times) {
  Buffer out;
  out.reserve(b.size() * std::max(times, 0));
  for (int i = 0; i < times; ++i) out.insert(out.end(), b.begin(), b.end());
  return out;
}

void tremolo(Buffer& b, float hz, float depth) {
  const double step = static_cast<double>(hz) / kRate;
  double phase = 0;
  for (float& s : b) {
    s *= static_cast<float>(1.0 - depth * 0.5 * (1.0 + fast_sin(phase)));
    phase += step;
    phase -= std::floor(phase);
  }
}

}  // namespace content::synth
