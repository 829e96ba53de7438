#pragma once
// What the audio service drives: something that makes the sources' voices
// heard. The service has already advanced the voices when it calls sync.
#include <memory>
#include <vector>

#include "platform/core/Math.h"

namespace rb {

class AudioSource;

struct ListenerPose {
  Vec3 position{0, 0, 0};
  Vec3 forward{0, 0, 1};
  Vec3 up{0, 1, 0};
  Vec3 right{1, 0, 0};
  // World units from the centre of hearing to where a sound is wholly on
  // one side (see AudioListener); 0: nothing is panned.
  float half_width = 0;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  virtual bool audible() const = 0;
  // `dt`: real seconds since the last sync.
  virtual void sync(const std::vector<AudioSource*>& sources, const ListenerPose& listener,
                    float master_volume, float dt) = 0;
  // Silences everything at once (engine reset).
  virtual void stop_all() {}
  // Device voices now playing, for tests and the sound board.
  virtual int device_voices() const { return 0; }
};

// Does nothing: no device, --mute, --headless. Makes no OpenAL call.
std::unique_ptr<AudioBackend> make_silent_backend();
// OpenAL Soft on the default device; none when no device opens.
std::unique_ptr<AudioBackend> make_openal_backend();
// OpenAL calls made by this process so far (headless must leave it at 0).
long openal_call_count();

}  // namespace rb
