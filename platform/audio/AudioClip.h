#pragma once
// A sound clip: mono float samples at one sample rate. Clips are shared
// (`AudioClipPtr`); the audio backend uploads each one once, on first play.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rb {

class AudioClip {
 public:
  AudioClip(std::string name, int sample_rate, std::vector<float> samples);

  const std::string& name() const { return name_; }
  int sample_rate() const { return sample_rate_; }
  const std::vector<float>& samples() const { return samples_; }
  size_t frame_count() const { return samples_.size(); }
  // Seconds at pitch 1.
  float length() const;
  // Unique for the run; backends key their buffers on it, never on the address.
  uint64_t id() const { return id_; }

 private:
  std::string name_;
  int sample_rate_;
  std::vector<float> samples_;
  uint64_t id_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Samples outside [-1, 1] are clamped, a non-positive rate becomes 44100.
AudioClipPtr make_clip(std::string name, int sample_rate, std::vector<float> samples);

}  // namespace rb
