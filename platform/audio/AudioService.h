#pragma once
// The audio engine service. It advances every source's voices with unscaled
// time and mirrors them on a backend: OpenAL Soft when a device opens, else a
// silent one. `--headless` and `--mute` also give the silent backend, which
// makes no OpenAL calls at all. Either way game code sees the same sources.
#include <memory>

#include "platform/core/Engine.h"

namespace rb {

enum class AudioMode {
  Device,   // try the default OpenAL device, silent if there is none
  Muted,    // the player asked for silence (--mute)
  Headless  // no window, no sound (--headless, tests)
};

class AudioBackend;

class AudioService : public Service {
 public:
  // Opens the backend for `mode` and adds the service to the frame loop.
  // Logs one line saying what it got. Call once at start-up.
  static AudioService& start(AudioMode mode);
  // Removes the service and closes the device (idempotent).
  static void shutdown();
  static AudioService* instance();

  // True when sound really reaches a device.
  bool audible() const;
  // The backend's short name: "openal" or "silent".
  const char* backend_name() const;
  // Voices the device is playing now (0 on the silent backend).
  int device_voices() const;

  void animate(float dt, float unscaled_dt) override;
  void reset() override;

  ~AudioService() override;

 private:
  explicit AudioService(std::unique_ptr<AudioBackend> backend);
  std::unique_ptr<AudioBackend> backend_;
};

}  // namespace rb
