#include "content/sounds/Instruments.h"

namespace content::sounds::band {

using namespace synth;

Voice lead() {
  Voice v{Wave::Pulse25, 1.0f};
  v.env = Env{0.004f, 0.2f, 0.6f, 0.06f};
  v.gain = 0.3f;
  v.vibrato_hz = 5.5f;
  v.vibrato_semitones = 0.15f;
  return v;
}

Voice soft_lead() {
  Voice v{Wave::Triangle, 1.0f};
  v.env = Env{0.01f, 0.3f, 0.6f, 0.1f};
  v.gain = 0.45f;
  v.vibrato_hz = 5.0f;
  v.vibrato_semitones = 0.12f;
  return v;
}

Voice brass() {
  Voice v{Wave::Saw, 1.0f};
  v.env = Env{0.02f, 0.3f, 0.7f, 0.1f};
  v.gain = 0.22f;
  v.vibrato_hz = 5.0f;
  v.vibrato_semitones = 0.1f;
  return v;
}

Voice bass() {
  Voice v{Wave::Triangle, 1.0f};
  v.env = Env{0.003f, 0.18f, 0.45f, 0.04f};
  v.gain = 0.55f;
  return v;
}

Voice arp() {
  Voice v{Wave::Pulse12, 1.0f};
  v.env = perc(0.07f);
  v.gain = 0.14f;
  return v;
}

void drums(Buffer& out, float bpm, const std::vector<Hit>& hits, bool wrap) {
  const double beat_s = 60.0 / bpm;
  uint32_t seed = 900;
  for (const Hit& h : hits) {
    const double at = h.beat * beat_s;
    ++seed;
    switch (h.drum) {
      case Drum::Kick: {
        Voice k{Wave::Sine, Glide(150.0f, 42.0f)};
        k.glide_time = 0.07f;
        k.env = perc(0.12f);
        k.gain = 0.75f * h.velocity;
        add(out, at, 0.01, k, wrap);
        break;
      }
      case Drum::Snare: {
        Voice n{Wave::Noise, 11000.0f};
        n.env = perc(0.07f);
        n.gain = 0.35f * h.velocity;
        n.seed = seed;
        add(out, at, 0.005, n, wrap);
        Voice t{Wave::Triangle, Glide(240.0f, 160.0f)};
        t.glide_time = 0.05f;
        t.env = perc(0.05f);
        t.gain = 0.3f * h.velocity;
        add(out, at, 0.005, t, wrap);
        break;
      }
      case Drum::Hat:
      case Drum::OpenHat: {
        // Sample-and-hold at the top of the range gives the metallic hiss.
        Voice n{Wave::Noise, 21000.0f};
        n.env = perc(h.drum == Drum::Hat ? 0.018f : 0.09f);
        n.gain = 0.12f * h.velocity;
        n.seed = seed;
        Buffer hat = make(h.drum == Drum::Hat ? 0.14 : 0.6);
        add(hat, 0, 0.002, n);
        filter(hat, Filter::High, 6500.0f, 0.8f);
        mix(out, hat, at, 1.0f, wrap);
        break;
      }
    }
  }
}

void chord(std::vector<Note>& notes, float beat, float beats, std::vector<float> midi, float velocity) {
  for (float m : midi) notes.push_back({beat, beats, m, velocity});
}

}  // namespace content::sounds::band
