/*
 * Holds a clip's samples, either given at construction or computed by a maker on the first read.
 * Both paths fix the frame count at once and clean the samples before they can be read. Readers go
 * through samples(), which runs make_now() under the once flag, so concurrent first readers wait
 * for a single making; ready_ then lets later readers skip the flag.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/core/Log.h"

namespace rb {

namespace {

std::atomic<uint64_t> next_clip_id{1};
std::atomic<long> clips_made{0};
std::atomic<long long> nanoseconds_making{0};

int usable_rate(int rate) { return rate > 0 ? rate : 44100; }

void clean(std::vector<float>& samples) {
  // NaN and infinities become silence rather than full scale; 1.5 becomes 1.
  for (float& s : samples) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
}

}  // namespace

// frames_ is declared before samples_, so the size is read before the vector is moved from.
AudioClip::AudioClip(std::string name, int sample_rate, std::vector<float> samples)
    : name_(std::move(name)),
      sample_rate_(usable_rate(sample_rate)),
      frames_(samples.size()),
      id_(next_clip_id++),
      samples_(std::move(samples)) {
  clean(samples_);
  for (float s : samples_) peak_ = std::max(peak_, std::fabs(s));
  // Uses up the flag, so make_now() can never replace the given samples with silence.
  std::call_once(once_, [] {});
  ready_.store(true, std::memory_order_release);
}

AudioClip::AudioClip(std::string name, int sample_rate, size_t frames, Maker make)
    : name_(std::move(name)),
      sample_rate_(usable_rate(sample_rate)),
      frames_(frames),
      id_(next_clip_id++),
      maker_(std::move(make)) {}

void AudioClip::make_now() const {
  const auto start = std::chrono::steady_clock::now();
  std::vector<float> made = maker_ ? maker_() : std::vector<float>();
  if (made.size() != frames_) {
    log::warn("audio: clip \"", name_, "\" came out ", made.size(), " samples long instead of ", frames_);
    made.resize(frames_, 0.0f);
  }
  clean(made);
  float p = 0;
  for (float s : made) p = std::max(p, std::fabs(s));
  samples_ = std::move(made);
  peak_ = p;
  maker_ = nullptr;  // whatever it captured is not needed any more
  clips_made.fetch_add(1);
  nanoseconds_making.fetch_add(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count());
  // Comes last: the release pairs with the acquire in ready(), so a thread that sees true also
  // sees samples_ and peak_ complete.
  ready_.store(true, std::memory_order_release);
}

const std::vector<float>& AudioClip::samples() const {
  if (!ready()) std::call_once(once_, [this] { make_now(); });
  return samples_;
}

float AudioClip::peak() const {
  samples();
  return peak_;
}

float AudioClip::length() const {
  return static_cast<float>(static_cast<double>(frames_) / sample_rate_);
}

long AudioClip::made_count() { return clips_made.load(); }
double AudioClip::made_seconds() { return static_cast<double>(nanoseconds_making.load()) * 1e-9; }

AudioClipPtr make_clip(std::string name, int sample_rate, std::vector<float> samples) {
  return std::make_shared<const AudioClip>(std::move(name), sample_rate, std::move(samples));
}

AudioClipPtr make_clip_on_demand(std::string name, int sample_rate, size_t frames, AudioClip::Maker make) {
  return std::make_shared<const AudioClip>(std::move(name), sample_rate, frames, std::move(make));
}

}  // namespace rb
