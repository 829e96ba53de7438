#pragma once
// A tank explosion effect: the particle systems that take the dying tank's
// colour, and its sounds. TankHealth reads all four when it prepares and
// fires the explosion.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace rb {
class AudioSource;
class ParticleSystem;
}  // namespace rb

class explention : public rb::Component {
 public:
  std::vector<rb::Ref<rb::ParticleSystem>> poof;
  rb::Ref<rb::AudioSource> source;
  rb::AudioClipPtr big;
  rb::AudioClipPtr small;

 protected:
  void on_first_frame() override;
};
