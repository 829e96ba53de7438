// Headless and muted runs make no OpenAL call at all; with a device (the
// null driver in tests) every playing voice reaches it and stopped ones
// leave it.
#include <cstdlib>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "support/EngineFixture.h"

using namespace rb;

namespace {

// Builds short constant-level clips and takes the audio service through start, play and shutdown,
// first in the silent modes and then with a device. The silent runs are judged by the change in
// the OpenAL call counter, the device run by the number of device voices after a step. Service and
// engine are shared by the whole process, so a run that made sources resets the engine before it
// shuts the service down.
AudioClipPtr tone(const char* name, double seconds) {
  return make_clip(name, 8000, std::vector<float>(static_cast<size_t>(seconds * 8000), 0.1f));
}

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

using AudioServiceTest = rbtest::EngineTest;

TEST_F(AudioServiceTest, HeadlessAndMutedRunsMakeNoAudioCalls) {
  for (AudioMode mode : {AudioMode::Headless, AudioMode::Muted}) {
    // Taken before start and compared after shutdown, so calls made by either would show. Only the
    // difference counts, as the total may already be above zero.
    const long before = openal_call_count();
    log::capture(true);
    AudioService& service = AudioService::start(mode);
    const std::string lines = log::captured();
    log::capture(false);
    EXPECT_EQ(count(lines, "audio:"), 1u) << "one line says what the run got: " << lines;
    EXPECT_FALSE(service.audible());
    EXPECT_STREQ(service.backend_name(), "silent");

    auto& s = GameObject::create("tank").add_component<AudioSource>();
    s.set_clip(tone("engine", 0.5));
    s.set_loop(true);
    s.play();
    s.play_one_shot(tone("shot", 0.1));
    step(30);
    EXPECT_TRUE(s.is_playing()) << "sources keep their time unheard";
    s.stop();
    step();
    Engine::reset();
    AudioService::shutdown();
    EXPECT_EQ(openal_call_count(), before);
  }
}

TEST_F(AudioServiceTest, ADeviceHearsEveryPlayingVoiceAndLetsStoppedOnesGo) {
  // The last argument 0 keeps a driver already chosen in the environment. It has to be set before
  // the service starts and opens a device.
  setenv("ALSOFT_DRIVERS", "null", 0);
  AudioService::set_device_backend(make_openal_backend);
  log::capture(true);
  AudioService& service = AudioService::start(AudioMode::Device);
  const std::string lines = log::captured();
  log::capture(false);
  EXPECT_EQ(count(lines, "audio:"), 1u) << lines;
  if (!service.audible()) {
    AudioService::shutdown();
    GTEST_SKIP() << "no OpenAL device, not even the null one: " << lines;
  }
  EXPECT_STREQ(service.backend_name(), "openal");

  auto& a = GameObject::create("a").add_component<AudioSource>();
  auto& b = GameObject::create("b").add_component<AudioSource>();
  a.set_clip(tone("loop", 0.5));
  a.set_loop(true);
  a.play();
  b.play_one_shot(tone("long", 5.0));
  b.play_one_shot(tone("short", 0.05));
  step();
  // One loop on a plus two one-shots on b.
  EXPECT_EQ(service.device_voices(), 3);
  step_seconds(0.2);
  EXPECT_EQ(service.device_voices(), 2) << "the short one-shot has ended";
  a.play();  // a restart is a new voice on the device, not an extra one
  step();
  EXPECT_EQ(service.device_voices(), 2);
  a.game_object().set_active(false);
  step();
  EXPECT_EQ(service.device_voices(), 1) << "an inactive source is silent";
  destroy(b.game_object());
  step(2);
  EXPECT_EQ(service.device_voices(), 0) << "and so is a destroyed one";
  Engine::reset();
  AudioService::shutdown();
}

}  // namespace
