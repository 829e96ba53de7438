/*
 * Holds the single audio service and drives one frame of sound. Starting picks a backend and
 * registers the service with the engine. Each animate call then steps the clip preparer if there
 * is one, advances the active sources, and hands sources, listener pose and master volume to the
 * backend.
 */
#include "platform/audio/AudioService.h"

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipPreparer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace rb {

namespace {
std::unique_ptr<AudioService> service;
AudioService::DeviceBackendMaker device_maker = nullptr;
}

void AudioService::set_device_backend(DeviceBackendMaker make) { device_maker = make; }

AudioService::AudioService(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

AudioService::~AudioService() = default;

AudioService& AudioService::start(AudioMode mode) {
  shutdown();
  std::unique_ptr<AudioBackend> backend;
  switch (mode) {
    case AudioMode::Headless:
      log::info("audio: headless, sound is off");
      break;
    case AudioMode::Muted:
      log::info("audio: muted, sound is off");
      break;
    case AudioMode::Device:
      // Having no maker and getting null from one end alike: the silent backend takes over below.
      if (device_maker) backend = device_maker();
      if (backend)
        log::info("audio: playing through OpenAL");
      else
        log::warn("audio: no sound device could be opened, the game runs silently");
      break;
  }
  if (!backend) backend = make_silent_backend();
  service.reset(new AudioService(std::move(backend)));
  // After the game's own animation, so a sound asked for this frame is heard this frame.
  Engine::add_service(service.get(), 100);
  return *service;
}

void AudioService::shutdown() {
  if (!service) return;
  // The engine was given a raw pointer, so it must let go before the service is destroyed.
  Engine::remove_service(service.get());
  service.reset();
}

AudioService* AudioService::instance() { return service.get(); }

bool AudioService::audible() const { return backend_->audible(); }
const char* AudioService::backend_name() const { return backend_->name(); }
int AudioService::device_voices() const { return backend_->device_voices(); }

void AudioService::prepare(std::vector<AudioClipPtr> clips) {
  if (!audible()) return;
  // Replacing a preparer destroys the old one, which waits for the clip it is making.
  preparer_ = std::make_unique<ClipPreparer>(std::move(clips));
}

bool AudioService::prepared() const { return !preparer_ || preparer_->done(); }

void AudioService::animate(float, float unscaled_dt) {
  if (preparer_) preparer_->step();
  const auto& sources = AudioSource::all();
  // Advancing comes before the sync, so voices that end in this frame are already gone when the
  // backend looks.
  for (AudioSource* s : sources)
    if (s->is_active_and_enabled()) s->advance(unscaled_dt);
  ListenerPose pose;
  if (AudioListener* l = AudioListener::current()) {
    pose.position = l->transform().position();
    pose.forward = l->transform().forward();
    pose.up = l->transform().up();
    pose.right = l->transform().right();
    pose.half_width = l->half_width;
  }
  // Silence is sent as a zero master volume; the voices are still synced and keep their place.
  backend_->sync(sources, pose, AudioListener::silenced() ? 0.0f : AudioListener::volume(), unscaled_dt);
}

void AudioService::reset() { backend_->stop_all(); }

}  // namespace rb
