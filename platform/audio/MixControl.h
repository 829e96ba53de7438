#pragma once
// The two pieces of arithmetic between the sources and the device: where a
// spatial source sits in the stereo picture, and how far the master gain must
// come down so that the voices playing together can never clip.
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSource.h"

namespace rb {

// -1 (wholly left) to 1 (wholly right): how far across the listener's
// hearing width `position` lies. 0 when the listener pans nothing.
float stereo_pan(const ListenerPose& listener, const Vec3& position);

// The frame of its clip a voice starts from on the device: its own
// position, except for a loop on a source asking for its own loop phase,
// which starts from a point spread by the voice's id. Two tanks idling with
// the same engine loop are then two engines, one on each side, rather than
// one sample-for-sample copy heard in the middle.
double device_start_frame(const AudioSource& source, const AudioSource::Voice& voice);

// A limiter on the master mix, worked out from the voices rather than from
// the mixed samples (the device mixes them): the loudest the mix can get is
// the sum of each voice's gain times its clip's peak. When that sum times the
// master volume would pass the ceiling, the gain drops at once, before the
// voice that would clip is heard; when the load falls it comes back smoothly,
// so the mix does not pump.
class MixLimiter {
 public:
  static constexpr float kCeiling = 0.9f;       // the peak the mix may reach
  static constexpr float kRecoverSeconds = 0.35f;  // time constant of the way back

  // `load`: the sum of gain x peak of every voice heard now; `master`: the
  // master volume; `dt`: real seconds since the last call. Returns the
  // factor to put on the master volume (0 to 1).
  float update(float load, float master, float dt);
  float gain() const { return gain_; }

 private:
  float gain_ = 1;
};

}  // namespace rb
