/*
 * Works out, without touching a device, where a source is panned, where a loop starts and how far
 * the master gain is held down.
 */
#include "platform/audio/MixControl.h"

#include <algorithm>
#include <cmath>

namespace rb {

float stereo_pan(const ListenerPose& listener, const Vec3& position) {
  if (!(listener.half_width > 0)) return 0;
  // With half_width 10, a source 5 units to the right gives 0.5, and one 15 units to the right
  // gives 1 after the clamp.
  const float across = glm::dot(position - listener.position, listener.right) / listener.half_width;
  return std::isfinite(across) ? std::clamp(across, -1.0f, 1.0f) : 0.0f;
}

double device_start_frame(const AudioSource& source, const AudioSource::Voice& voice) {
  if (!voice.looping || !source.own_loop_phase() || !voice.clip || voice.clip->frame_count() == 0)
    return voice.position;
  const double frames = static_cast<double>(voice.clip->frame_count());
  // Depends on the id alone, so a restart gets a new point: id 1 gives about 0.618, id 2 about
  // 0.236.
  const double phase = std::fmod(static_cast<double>(voice.id) * 0.6180339887498949, 1.0);
  return std::fmod(voice.position + phase * frames, frames);
}

float MixLimiter::update(float load, float master, float dt) {
  const float loudest = std::isfinite(load) && std::isfinite(master) ? std::max(0.0f, load * master) : 0.0f;
  // Load 3 at master 0.5 is 1.5, so the factor is 0.9 / 1.5 = 0.6.
  const float allowed = loudest > kCeiling ? kCeiling / loudest : 1.0f;
  if (allowed < gain_) {
    gain_ = allowed;
  } else {
    // A dt of 0.35 closes about 63% of the gap to the allowed gain.
    const float step = std::isfinite(dt) && dt > 0 ? 1.0f - std::exp(-dt / kRecoverSeconds) : 0.0f;
    gain_ = std::min(allowed, gain_ + (allowed - gain_) * step);
  }
  return gain_;
}

}  // namespace rb
