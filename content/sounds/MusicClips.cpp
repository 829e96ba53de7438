#include "content/sounds/Clips.h"
#include "content/sounds/Instruments.h"

namespace content::sounds::clips {

using namespace synth;
using band::Drum;

namespace {

// One bar of a rock beat, every note landing inside the loop.
void beat(std::vector<band::Hit>& hits, float bar, bool fill) {
  const float b = bar * 4;
  hits.push_back({b, Drum::Kick});
  hits.push_back({b + 1, Drum::Snare});
  hits.push_back({b + 2, Drum::Kick});
  hits.push_back({b + 2.5f, Drum::Kick, 0.6f});
  hits.push_back({b + 3, Drum::Snare});
  for (int i = 0; i < 8; ++i) hits.push_back({b + 0.5f * i, Drum::Hat, i % 2 ? 0.6f : 1.0f});
  if (fill) {
    hits.push_back({b + 3.5f, Drum::Snare, 0.6f});
    hits.push_back({b + 3.75f, Drum::Snare, 0.8f});
  }
}

// Root, fifth and octave in eighths: the bass line of a bar on `root`.
void bass_bar(std::vector<Note>& notes, float bar, float root) {
  const float pattern[] = {0, 0, 12, 0, 7, 0, 12, 7};
  for (int i = 0; i < 8; ++i) notes.push_back({bar * 4 + 0.5f * i, 0.5f, root + pattern[i], i % 2 ? 0.75f : 1.0f});
}

// Sixteenth plucks up and down a triad.
void arp_bar(std::vector<Note>& notes, float bar, std::vector<float> triad) {
  const int order[] = {0, 1, 2, 1};
  for (int i = 0; i < 16; ++i) notes.push_back({bar * 4 + 0.25f * i, 0.25f, triad[order[i % 4]] + (i >= 8 ? 12 : 0)});
}

}  // namespace

Buffer music_winner() {
  // Four bars of victory lap, C G Am F, looping without a seam: every note
  // and echo that runs past the end wraps round to the start.
  const float bpm = 140.0f;
  Buffer b = make(16 * 60.0 / bpm);
  const float roots[] = {36, 43, 45, 41};
  const std::vector<std::vector<float>> triads = {{60, 64, 67}, {59, 62, 67}, {60, 64, 69}, {60, 65, 69}};
  std::vector<Note> bass, arps;
  std::vector<band::Hit> hits;
  for (int bar = 0; bar < 4; ++bar) {
    bass_bar(bass, bar, roots[bar]);
    arp_bar(arps, bar, triads[bar]);
    beat(hits, bar, bar == 3);
  }
  const std::vector<Note> melody = {
      {0, 1, 76},  {1, 0.5f, 79}, {1.5f, 0.5f, 76}, {2, 1, 72},  {3, 1, 74},
      {4, 1.5f, 74}, {5.5f, 0.5f, 71}, {6, 1, 67}, {7, 1, 71},
      {8, 1, 72},  {9, 0.5f, 76}, {9.5f, 0.5f, 79}, {10, 1.5f, 81}, {11.5f, 0.5f, 79},
      {12, 1, 77}, {13, 1, 76}, {14, 1, 74}, {15, 1, 79}};
  play(b, bpm, melody, band::lead(), 0.85f, true);
  Buffer plucks = make(seconds(b));
  play(plucks, bpm, arps, band::arp(), 0.8f, true);
  echo(plucks, 60.0 / bpm * 0.75, 0.3, 0.3f, true);
  mix(b, plucks);
  play(b, bpm, bass, band::bass(), 0.8f, true);
  band::drums(b, bpm, hits, true);
  saturate(b, 1.2f);
  normalise(b, 0.8f);
  return b;
}

Buffer music_menu() {
  // Eight bars for the menus, Am F C G twice, calmer, the tune only the
  // second time round; a seamless loop like the winner music.
  const float bpm = 112.0f;
  const double bar_s = 4 * 60.0 / bpm;
  const float roots[] = {33, 41, 36, 43};
  const std::vector<std::vector<float>> triads = {{57, 60, 64}, {57, 60, 65}, {55, 60, 64}, {55, 59, 62}};
  // The accompaniment is the same both times round: four bars made once.
  std::vector<Note> bass, arps, pad;
  for (int bar = 0; bar < 4; ++bar) {
    bass_bar(bass, static_cast<float>(bar), roots[bar]);
    arp_bar(arps, static_cast<float>(bar), triads[bar]);
    band::chord(pad, bar * 4.0f, 4, triads[bar], 0.5f);
  }
  Buffer backing = make(4 * bar_s);
  Buffer plucks = make(4 * bar_s);
  play(plucks, bpm, arps, band::arp(), 0.8f, true);
  echo(plucks, 60.0 / bpm * 0.75, 0.35, 0.3f, true);
  mix(backing, plucks, 0, 0.8f);
  Buffer pads = make(4 * bar_s);
  Voice warm = band::brass();
  warm.env = Env{0.3f, 1.0f, 0.8f, 0.25f};
  warm.gain = 0.1f;
  play(pads, bpm, pad, warm, 1.0f, true);
  filter(pads, Filter::Low, 900.0f, 0.7f);
  mix(backing, pads);
  play(backing, bpm, bass, band::bass(), 0.8f, true);
  Buffer b = repeat(backing, 2);

  // The first bar only has hats, so the loop breathes where it restarts.
  std::vector<band::Hit> hits;
  for (int bar = 1; bar < 8; ++bar) beat(hits, static_cast<float>(bar), bar == 3 || bar == 7);
  for (int i = 0; i < 8; ++i) hits.push_back({0.5f * i, Drum::Hat, 0.6f});
  const std::vector<Note> melody = {
      {16, 1.5f, 69}, {17.5f, 0.5f, 72}, {18, 1, 76}, {19, 1, 74},
      {20, 2, 72},    {22, 1, 69},       {23, 1, 72},
      {24, 1.5f, 67}, {25.5f, 0.5f, 72}, {26, 1, 76}, {27, 1, 79},
      {28, 2, 74},    {30, 1, 71},       {31, 1, 74}};
  play(b, bpm, melody, band::soft_lead(), 0.9f, true);
  band::drums(b, bpm, hits, true);
  saturate(b, 1.2f);
  normalise(b, 0.75f);
  return b;
}

}  // namespace content::sounds::clips
