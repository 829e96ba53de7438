#pragma once
// The audio engine service. It advances every source's voices with unscaled
// time and mirrors them on a backend: OpenAL Soft when a device opens, else a
// silent one. `--headless` and `--mute` also give the silent backend, which
// makes no OpenAL calls at all. Either way game code sees the same sources.
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"

namespace rb {

enum class AudioMode {
  Device,   // try the default OpenAL device, silent if there is none
  Muted,    // the player asked for silence (--mute)
  Headless  // no window, no sound (--headless, tests)
};

class AudioBackend;
class ClipPreparer;

class AudioService : public Service {
 public:
  // Opens the backend for `mode` and adds the service to the frame loop.
  // Logs one line saying what it got. Call once at start-up.
  static AudioService& start(AudioMode mode);
  // What opens the sound device (OpenAL, from the windowed backends); with
  // none set a device run is silent. Set before start.
  using DeviceBackendMaker = std::unique_ptr<AudioBackend> (*)();
  static void set_device_backend(DeviceBackendMaker make);
  // Removes the service and closes the device (idempotent).
  static void shutdown();
  static AudioService* instance();

  // True when sound really reaches a device.
  bool audible() const;
  // The backend's short name: "openal" or "silent".
  const char* backend_name() const;
  // Voices the device is playing now (0 on the silent backend).
  int device_voices() const;
  // Makes these on-demand clips ahead of their first play, in this order,
  // when sound is heard; a silent run leaves them unmade.
  void prepare(std::vector<AudioClipPtr> clips);
  // Every clip given to prepare is made (true when there is nothing to make).
  bool prepared() const;

  void animate(float dt, float unscaled_dt) override;
  void reset() override;

  ~AudioService() override;

 private:
  explicit AudioService(std::unique_ptr<AudioBackend> backend);
  std::unique_ptr<AudioBackend> backend_;
  // After the backend: goes first, so no clip is being made for a closed device.
  std::unique_ptr<ClipPreparer> preparer_;
};

}  // namespace rb
