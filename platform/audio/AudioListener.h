#pragma once
// The ears of the scene: spatial sources are heard relative to the first
// enabled, active listener. There is also one master volume for everything.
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

 private:
  static std::vector<AudioListener*>& registry();
};

}  // namespace rb
