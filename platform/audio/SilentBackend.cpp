/*
 * An audio backend that takes each sync and does nothing with it, reporting itself as not audible,
 * so the game runs without sound.
 */
#include "platform/audio/AudioBackend.h"

namespace rb {

namespace {

class SilentBackend final : public AudioBackend {
 public:
  const char* name() const override { return "silent"; }
  bool audible() const override { return false; }
  void sync(const std::vector<AudioSource*>&, const ListenerPose&, float, float) override {}
};

}  // namespace

std::unique_ptr<AudioBackend> make_silent_backend() { return std::make_unique<SilentBackend>(); }

}  // namespace rb
