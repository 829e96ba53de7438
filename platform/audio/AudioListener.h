#pragma once
// The ears of the scene: spatial sources are heard relative to the first
// enabled, active listener. There is also one master volume for everything.
//
// Spatial sources are panned by where they lie across the listener: a
// source `half_width` world units to the listener's right (its transform's
// right vector) is heard wholly on the right, one at the listener's centre
// in both ears alike. On a camera looking down at the game, with the width
// of its view, that is panning by position on the screen.
#include <vector>

#include "platform/core/Component.h"

namespace rb {

class AudioListener : public Component {
 public:
  AudioListener();
  ~AudioListener() override;

  // The first enabled listener on an active object, or none.
  static AudioListener* current();

  // 0 to 1, for every source.
  static float volume();
  static void set_volume(float v);
  // The player's sound switch: while silenced no source is heard, whatever
  // the volume (which is kept for when sound comes back).
  static bool silenced();
  static void set_silenced(bool on);

  // World units from the centre to full left or right; 0 pans nothing.
  float half_width = 0;

 private:
  static std::vector<AudioListener*>& registry();
};

}  // namespace rb
