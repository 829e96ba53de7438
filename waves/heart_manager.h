#pragma once
// Drops a health pickup at a fixed interval, in every phase of the match:
// near the player in single player (like the wave controller's own), at a
// random bonus spawn point of the arena in the duel.
#include "common/Tuning.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace rb {
class AudioSource;
}

class heart_manager : public rb::Component {
 public:
  rb::Template heart;
  float heart_second = tuning::kHeartIntervalDefault;
  rb::AudioClipPtr spawn_sound;

  void spawn_heart();

 protected:
  void on_created() override;
  void on_first_frame() override;
  void on_frame() override;

 private:
  float second_first = 0;
  rb::Ref<rb::AudioSource> source;
};
