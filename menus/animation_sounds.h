#pragma once
// A sound an animation asks for: events on the menu's clips call play().
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rb {
class AudioSource;
}

class animation_sounds : public rb::Component {
 public:
  rb::AudioClipPtr clip;
  rb::Ref<rb::AudioSource> source;  // added before the first frame

  void play();

 protected:
  void on_first_frame() override;
};
