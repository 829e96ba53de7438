#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace rb {

namespace {
uint64_t next_clip_id = 1;
}

AudioClip::AudioClip(std::string name, int sample_rate, std::vector<float> samples)
    : name_(std::move(name)),
      sample_rate_(sample_rate > 0 ? sample_rate : 44100),
      samples_(std::move(samples)),
      id_(next_clip_id++) {
  for (float& s : samples_) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
}

float AudioClip::length() const {
  return static_cast<float>(static_cast<double>(samples_.size()) / sample_rate_);
}

AudioClipPtr make_clip(std::string name, int sample_rate, std::vector<float> samples) {
  return std::make_shared<const AudioClip>(std::move(name), sample_rate, std::move(samples));
}

}  // namespace rb
