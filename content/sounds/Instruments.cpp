/*
 * Supplies the voices and drum hits that the jingles and music are built from. The voice functions
 * return a fresh Voice by value, so a caller can retune its copy before handing it to play with a
 * list of notes. Drums skip play: drums renders a hit's samples and mixes them straight into the
 * caller's buffer, either cut at its end or wrapped round for a loop.
 */
#include "content/sounds/Instruments.h"

#include <algorithm>
#include <map>

namespace content::sounds::band {

using namespace synth;

Voice lead() {
  // The frequency of 1 is a factor on each note's pitch: game_over glides it from 1 to 0.94 to
  // make its last note sag.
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

namespace {

// One hit of a drum at full strength.
Buffer drum(Drum kind) {
  switch (kind) {
    case Drum::Kick: {
      Buffer b = make(1.0);
      Voice k{Wave::Sine, Glide(150.0f, 42.0f)};
      k.glide_time = 0.07f;
      k.env = perc(0.12f);
      k.gain = 0.75f;
      add(b, 0, 0.01, k);
      return b;
    }
    case Drum::Snare: {
      Buffer b = make(0.5);
      Voice n{Wave::Noise, 11000.0f};
      n.env = perc(0.07f);
      n.gain = 0.35f;
      n.seed = 901;
      add(b, 0, 0.005, n);
      Voice t{Wave::Triangle, Glide(240.0f, 160.0f)};
      t.glide_time = 0.05f;
      t.env = perc(0.05f);
      t.gain = 0.3f;
      add(b, 0, 0.005, t);
      return b;
    }
    case Drum::Hat:
    case Drum::OpenHat: {
      // Sample-and-hold at the top of the range gives the metallic hiss.
      Voice n{Wave::Noise, 21000.0f};
      n.env = perc(kind == Drum::Hat ? 0.018f : 0.09f);
      n.gain = 0.12f;
      n.seed = kind == Drum::Hat ? 902 : 903;
      Buffer b = make(kind == Drum::Hat ? 0.14 : 0.6);
      add(b, 0, 0.002, n);
      filter(b, Filter::High, 6500.0f, 0.8f);
      return b;
    }
  }
  return {};
}

}  // namespace

void drums(Buffer& out, float bpm, const std::vector<Hit>& hits, bool wrap) {
  // Like a drum machine: each drum is made once and every hit mixes it in.
  const double beat_s = 60.0 / bpm;
  // Local to the call, so a drum is rendered at most once per call, and only if a hit uses it.
  std::map<Drum, Buffer> kit;
  for (const Hit& h : hits) {
    auto it = kit.find(h.drum);
    if (it == kit.end()) it = kit.emplace(h.drum, drum(h.drum)).first;
    const double at = h.beat * beat_s;
    // Must come before the cut below, whose size subtraction needs a start inside the buffer.
    if (!wrap && frames(at) >= out.size()) continue;
    if (wrap) {
      mix(out, it->second, at, h.velocity, true);
    } else {
      // Cut at the end rather than grow the clip.
      Buffer part(it->second.begin(),
                  it->second.begin() + std::min(it->second.size(), out.size() - frames(at)));
      // In wave_won, the kick at beat 2.5 and 200 bpm starts at 0.75 s, so its 1 s is cut to the
      // 0.75 s left.
      mix(out, part, at, h.velocity);
    }
  }
}

// Appends without clearing, so successive calls build up a progression in one list.
void chord(std::vector<Note>& notes, float beat, float beats, std::vector<float> midi, float velocity) {
  for (float m : midi) notes.push_back({beat, beats, m, velocity});
}

}  // namespace content::sounds::band
