#include <AL/al.h>
#include <AL/alc.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

// From OpenAL Soft's extension header, which the browser's OpenAL lacks;
// asked for only when the device names the extension.
#ifndef ALC_OUTPUT_LIMITER_SOFT
#define ALC_OUTPUT_LIMITER_SOFT 0x199A
#endif

namespace rb {

namespace {

long al_calls = 0;
// Every OpenAL call goes through this, so a headless run can prove it made none.
#define AL(call) (++al_calls, call)

// Enough for a busy duel; a voice beyond this keeps its time but is not heard.
constexpr size_t kMaxDeviceVoices = 48;

class OpenALBackend final : public AudioBackend {
 public:
  OpenALBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
    // Sources are placed on a unit circle round the listener to pan them
    // (see place); distance plays no part.
    AL(alDistanceModel(AL_NONE));
    // The listener's facing is what "left" and "right" are measured from.
    // Said outright: the browser's OpenAL starts it at zero, which puts every
    // source relative to the listener on top of it, heard from no side.
    const ALfloat facing[6] = {0, 0, -1, 0, 1, 0};
    AL(alListenerfv(AL_ORIENTATION, facing));
    AL(alListener3f(AL_POSITION, 0, 0, 0));
    // Changes made in one sync are heard together: a new voice never
    // sounds before the limiter's gain that makes room for it.
    if (AL(alIsExtensionPresent("AL_SOFT_deferred_updates"))) {
      defer_ = reinterpret_cast<void (*)()>(AL(alGetProcAddress("alDeferUpdatesSOFT")));
      process_ = reinterpret_cast<void (*)()>(AL(alGetProcAddress("alProcessUpdatesSOFT")));
    }
  }

  ~OpenALBackend() override {
    stop_all();
    for (ALuint s : free_) AL(alDeleteSources(1, &s));
    for (auto& [id, b] : buffers_) AL(alDeleteBuffers(1, &b.buffer));
    AL(alcMakeContextCurrent(nullptr));
    AL(alcDestroyContext(context_));
    AL(alcCloseDevice(device_));
  }

  const char* name() const override { return "openal"; }
  bool audible() const override { return true; }

  void sync(const std::vector<AudioSource*>& sources, const ListenerPose& listener, float master_volume,
            float dt) override {
    if (defer_ && process_) AL(defer_());
    listener_ = listener;
    seen_.clear();
    load_ = 0;
    for (AudioSource* src : sources) {
      if (!src->is_active_and_enabled()) continue;
      sync_voice(*src, src->main_voice());
      for (const auto& v : src->one_shots()) sync_voice(*src, v);
    }
    AL(alListenerf(AL_GAIN, master_volume * limiter_.update(load_, master_volume, dt)));
    if (defer_ && process_) AL(process_());
    // Voices that ended, were stopped or whose source went away.
    for (auto it = playing_.begin(); it != playing_.end();) {
      if (seen_.count(it->first)) {
        ++it;
        continue;
      }
      release(it->second);
      it = playing_.erase(it);
    }
    drop_unused_buffers();
  }

  void stop_all() override {
    for (auto& [id, s] : playing_) release(s);
    playing_.clear();
  }

  int device_voices() const override {
    int n = 0;
    for (auto& [id, s] : playing_) {
      ALint state = 0;
      AL(alGetSourcei(s, AL_SOURCE_STATE, &state));
      if (state == AL_PLAYING) ++n;
    }
    return n;
  }

 private:
  struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    ALuint buffer = 0;
  };

  void sync_voice(AudioSource& src, const AudioSource::Voice& v) {
    if (!v.active || !v.clip) return;
    seen_.insert(v.id);
    auto it = playing_.find(v.id);
    ALuint s = 0;
    if (it == playing_.end()) {
      s = acquire();
      if (!s) return;
      const ALuint buffer = buffer_for(v.clip);
      AL(alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer)));
      AL(alSourcef(s, AL_SAMPLE_OFFSET, static_cast<ALfloat>(device_start_frame(src, v))));
      playing_.emplace(v.id, s);
      apply(src, v, s);
      AL(alSourcePlay(s));
      return;
    }
    apply(src, v, it->second);
  }

  void apply(AudioSource& src, const AudioSource::Voice& v, ALuint s) {
    const float gain = src.heard_gain(v);
    load_ += gain * v.clip->peak();
    AL(alSourcef(s, AL_GAIN, gain));
    AL(alSourcef(s, AL_PITCH, src.pitch()));
    AL(alSourcei(s, AL_LOOPING, v.looping ? AL_TRUE : AL_FALSE));
    place(s, src.spatial() ? stereo_pan(listener_, src.transform().position()) : 0.0f);
  }

  // Every source is relative to the listener, at distance 1 (so no distance
  // fades it): straight ahead for the centre, a quarter turn to the side for
  // fully left or right. The mixer's stereo panning does the rest.
  void place(ALuint s, float pan) {
    const float angle = pan * 1.5707963f;
    const ALfloat pos[3] = {std::sin(angle), 0.0f, -std::cos(angle)};
    AL(alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE));
    AL(alSourcefv(s, AL_POSITION, pos));
  }

  ALuint acquire() {
    if (!free_.empty()) {
      ALuint s = free_.back();
      free_.pop_back();
      return s;
    }
    if (created_ >= kMaxDeviceVoices) return 0;
    ALuint s = 0;
    AL(alGetError());
    AL(alGenSources(1, &s));
    if (AL(alGetError()) != AL_NO_ERROR) return 0;
    ++created_;
    return s;
  }

  void release(ALuint s) {
    AL(alSourceStop(s));
    AL(alSourcei(s, AL_BUFFER, 0));
    free_.push_back(s);
  }

  ALuint buffer_for(const AudioClipPtr& ptr) {
    const AudioClip& clip = *ptr;
    auto it = buffers_.find(clip.id());
    if (it != buffers_.end()) return it->second.buffer;
    if (!clip.ready()) {
      // The preparer has not reached it yet: it is made here, in this frame.
      const auto start = std::chrono::steady_clock::now();
      clip.samples();
      const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
      log::debug("audio: clip \"", clip.name(), "\" was not made before its first play; making it took ",
                 took.count(), " ms");
    }
    std::vector<int16_t> pcm(clip.frame_count());
    std::transform(clip.samples().begin(), clip.samples().end(), pcm.begin(),
                   [](float f) { return static_cast<int16_t>(std::lround(f * 32767.0f)); });
    Buffer b;
    b.clip = ptr;
    AL(alGenBuffers(1, &b.buffer));
    AL(alBufferData(b.buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                    clip.sample_rate()));
    buffers_.emplace(clip.id(), b);
    return b.buffer;
  }

  // Buffers of clips nobody holds any more; the sources using them were
  // released above, since a voice holds its clip.
  void drop_unused_buffers() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
      if (!it->second.clip.expired()) {
        ++it;
        continue;
      }
      AL(alDeleteBuffers(1, &it->second.buffer));
      it = buffers_.erase(it);
    }
  }

  ALCdevice* device_;
  ALCcontext* context_;
  void (*defer_)() = nullptr;
  void (*process_)() = nullptr;
  ListenerPose listener_;
  MixLimiter limiter_;
  float load_ = 0;  // gain x peak summed over the voices of this sync
  std::unordered_map<uint64_t, ALuint> playing_;  // voice id -> device source
  std::unordered_set<uint64_t> seen_;
  std::vector<ALuint> free_;
  size_t created_ = 0;
  std::unordered_map<uint64_t, Buffer> buffers_;  // clip id -> buffer
};

// The libraries under OpenAL describe a missing sound card at length on
// standard error; the audio service says it in one line instead. Debug logs
// keep their words.
class QuietStderr {
 public:
  QuietStderr() {
    if (log::enabled(LogLevel::Debug)) return;
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    if (saved_ < 0 || null < 0 || dup2(null, STDERR_FILENO) < 0) restore();
    if (null >= 0) close(null);
  }
  ~QuietStderr() { restore(); }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  void restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
  }
  int saved_ = -1;
};

}  // namespace

long openal_call_count() { return al_calls; }

std::unique_ptr<AudioBackend> make_openal_backend() {
  ALCdevice* device = nullptr;
  {
    QuietStderr quiet;
    device = AL(alcOpenDevice(nullptr));
  }
  if (!device) return nullptr;
  // The device's own limiter as the last guard on the mix (the game's
  // limiter keeps the sum of the voices under it already); ignored by a
  // device without it.
  ALCint attributes[3] = {0, 0, 0};
  if (AL(alcIsExtensionPresent(device, "ALC_SOFT_output_limiter"))) {
    attributes[0] = ALC_OUTPUT_LIMITER_SOFT;
    attributes[1] = ALC_TRUE;
  }
  ALCcontext* context = AL(alcCreateContext(device, attributes));
  if (!context || !AL(alcMakeContextCurrent(context))) {
    if (context) AL(alcDestroyContext(context));
    AL(alcCloseDevice(device));
    return nullptr;
  }
  return std::make_unique<OpenALBackend>(device, context);
}

}  // namespace rb
