/*
 * Works out what each source plays, and how far in, without asking a device. Playing fills a Voice
 * through start, advance moves voices on in clip frames and drops those that ran out, and a
 * backend reads what is left. The list of sources, the bus volumes and the voice id counter are
 * shared by all sources.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

namespace rb {

namespace {

// Lives as long as the program: sources die with their objects, which may
// still exist when exit() runs the static destructors.
std::vector<AudioSource*>& registry() {
  static auto* sources = new std::vector<AudioSource*>();
  return *sources;
}

uint64_t next_voice_id = 1;

float finite_or(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

AudioSource::AudioSource() { registry().push_back(this); }

AudioSource::~AudioSource() {
  auto& r = registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<AudioSource*>& AudioSource::all() { return registry(); }

void AudioSource::set_clip(AudioClipPtr clip) {
  if (clip == clip_) return;
  clip_ = std::move(clip);
  main_.active = false;
  main_.clip = nullptr;
}

void AudioSource::set_volume(float v) { volume_ = std::clamp(finite_or(v, 1.0f), 0.0f, 1.0f); }
void AudioSource::set_pitch(float p) { pitch_ = std::clamp(finite_or(p, 1.0f), 0.05f, 4.0f); }

namespace {
float bus_volumes[2] = {1, 1};
}  // namespace

void AudioSource::set_bus_volume(AudioBus b, float v) {
  bus_volumes[static_cast<int>(b)] = std::clamp(finite_or(v, 1.0f), 0.0f, 1.0f);
}

float AudioSource::bus_volume(AudioBus b) { return bus_volumes[static_cast<int>(b)]; }

float AudioSource::heard_gain(const Voice& v) const { return mute_ ? 0.0f : volume_ * v.gain * bus_volume(bus_); }

void AudioSource::start(Voice& v, AudioClipPtr clip, float gain, bool looping) {
  v.clip = std::move(clip);
  v.position = 0;
  v.gain = gain;
  v.active = true;
  v.looping = looping;
  v.fresh = true;
  // A restart reuses main_, so the new id is what tells a backend to start the clip over.
  v.id = next_voice_id++;
}

void AudioSource::play() {
  // No voice becomes active without a clip that has frames; advance relies on this, reading the
  // clip unchecked and dividing by its length.
  if (!clip_ || clip_->frame_count() == 0 || !is_active_and_enabled()) return;
  start(main_, clip_, 1.0f, loop_);
}

void AudioSource::stop() {
  main_.active = false;
  main_.clip = nullptr;
  shots_.clear();
}

void AudioSource::play_one_shot(AudioClipPtr clip, float volume_scale) {
  if (!clip || clip->frame_count() == 0 || !is_active_and_enabled()) return;
  Voice v;
  start(v, std::move(clip), std::max(0.0f, finite_or(volume_scale, 1.0f)), false);
  shots_.push_back(std::move(v));
}

float AudioSource::time() const {
  if (!main_.active || !main_.clip) return 0.0f;
  return static_cast<float>(main_.position / main_.clip->sample_rate());
}

void AudioSource::advance(double seconds) {
  // One voice: returns false once it has run out.
  auto step = [&](Voice& v, bool looping) {
    if (!v.active) return false;
    // Taken anew from loop_ for the main voice, so set_loop also affects a clip already playing.
    v.looping = looping;
    // The first advance moves nothing, so the sync that follows finds the voice at frame 0 and its
    // opening is not cut off.
    if (v.fresh) {
      v.fresh = false;
      return true;
    }
    const double frames = static_cast<double>(v.clip->frame_count());
    v.position += seconds * v.clip->sample_rate() * pitch_;
    if (v.position < frames) return true;
    if (!looping) return false;
    // Keeps the overshoot, so the loop holds its time even over several turns: 2300 in a
    // 1000-frame clip becomes 300.
    v.position = std::fmod(v.position, frames);
    return true;
  };
  if (!step(main_, loop_)) {
    main_.active = false;
    main_.clip = nullptr;
  }
  shots_.erase(std::remove_if(shots_.begin(), shots_.end(), [&](Voice& v) { return !step(v, false); }),
               shots_.end());
}

void AudioSource::on_enabled() {
  if (play_on_awake_) play();
}

void AudioSource::on_disabled() { stop(); }

}  // namespace rb
