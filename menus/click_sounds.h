#pragma once
// One click sound for a group of buttons.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rb {
class AudioSource;
class Button;
}  // namespace rb

class click_sounds : public rb::Component {
 public:
  std::vector<rb::Ref<rb::Button>> butons;
  rb::AudioClipPtr click;

 protected:
  void on_first_frame() override;

 private:
  rb::Ref<rb::AudioSource> source;
};
