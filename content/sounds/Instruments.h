#pragma once
// The band for the jingles and the music: chiptune leads, bass and drums.
#include <vector>

#include "content/sounds/Synth.h"

namespace content::sounds::band {

synth::Voice lead();       // bright 25 % pulse with a late vibrato
synth::Voice soft_lead();  // triangle, for the gentler tunes
synth::Voice brass();      // saw, filtered by the caller, for fanfares
synth::Voice bass();       // triangle with a plucked decay
synth::Voice arp();        // thin 12.5 % pulse plucks

enum class Drum { Kick, Snare, Hat, OpenHat };
struct Hit {
  float beat;
  Drum drum;
  float velocity = 1.0f;
};
void drums(synth::Buffer& out, float bpm, const std::vector<Hit>& hits, bool wrap = false);

// A chord's notes at one beat, for `play`.
void chord(std::vector<synth::Note>& notes, float beat, float beats, std::vector<float> midi,
           float velocity = 1.0f);

}  // namespace content::sounds::band
