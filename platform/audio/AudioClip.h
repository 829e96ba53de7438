#pragma once
// A sound clip: mono float samples at one sample rate. Clips are shared
// (`AudioClipPtr`); the audio backend uploads each one once, on first play.
//
// A clip may be made on demand: its length is known from the start, but its
// samples are computed only when something reads them (a backend uploading
// it, a preparer warming it up ahead of play). Headless and muted runs never
// read them, so they never pay for making them. Making is safe from any
// thread: the first reader makes the samples, others wait for that.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace rb {

class AudioClip {
 public:
  using Maker = std::function<std::vector<float>()>;

  AudioClip(std::string name, int sample_rate, std::vector<float> samples);
  // Made on first read by `make`; `frames` is the length it makes. A maker
  // that gives another length is cut or padded with silence to `frames`
  // (with one warning), so the clip's length never changes under a player.
  AudioClip(std::string name, int sample_rate, size_t frames, Maker make);

  const std::string& name() const { return name_; }
  int sample_rate() const { return sample_rate_; }
  // The samples, made now if they are not yet (the caller waits for them).
  const std::vector<float>& samples() const;
  // True once the samples exist: reading them costs nothing.
  bool ready() const { return ready_.load(std::memory_order_acquire); }
  // The largest sample magnitude (reads the samples).
  float peak() const;
  size_t frame_count() const { return frames_; }
  // Seconds at pitch 1.
  float length() const;
  // Unique for the run; backends key their buffers on it, never on the address.
  uint64_t id() const { return id_; }

  // On-demand clips made so far in this process, and the seconds spent
  // making them (for tests and start-up figures).
  static long made_count();
  static double made_seconds();

 private:
  void make_now() const;

  std::string name_;
  int sample_rate_;
  size_t frames_;
  uint64_t id_;
  mutable Maker maker_;
  mutable std::once_flag once_;
  mutable std::atomic<bool> ready_{false};
  mutable std::vector<float> samples_;
  mutable float peak_ = 0;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Samples outside [-1, 1] are clamped, a non-positive rate becomes 44100.
AudioClipPtr make_clip(std::string name, int sample_rate, std::vector<float> samples);
// The same for a clip made on first read.
AudioClipPtr make_clip_on_demand(std::string name, int sample_rate, size_t frames, AudioClip::Maker make);

}  // namespace rb
