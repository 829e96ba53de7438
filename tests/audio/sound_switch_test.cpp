// The menu's SOUND switch off silences the whole game: in a duel the
// engines, shots and explosions still play (their sources keep time) but
// the device is given no gain for any of them; with sound on it is.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "common/GameNames.h"
#include "content/Content.h"
#include "menus/sounds_controller.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/EventLog.h"
#include "platform/core/Scene.h"
#include "platform/store/Store.h"
#include "support/EngineFixture.h"

namespace {

// Counts the frames in which the device was asked to play some voice, and
// the highest gain it was given for them.
struct Heard {
  int frames_with_voices = 0;
  float loudest = 0;
};
Heard g_heard;

class RecordingBackend : public rb::AudioBackend {
 public:
  const char* name() const override { return "recording"; }
  bool audible() const override { return true; }
  void sync(const std::vector<rb::AudioSource*>& sources, const rb::ListenerPose&, float master, float) override {
    bool any = false;
    for (const rb::AudioSource* s : sources) {
      if (!s->is_active_and_enabled() || s->mute()) continue;
      for (const auto& v : s->one_shots()) any = any || v.active;
      any = any || s->main_voice().active;
    }
    if (!any) return;
    ++g_heard.frames_with_voices;
    g_heard.loudest = std::max(g_heard.loudest, master);
  }
};

std::unique_ptr<rb::AudioBackend> make_recording() { return std::make_unique<RecordingBackend>(); }

class SoundSwitchInTheMatch : public rbtest::EngineTest {
 protected:
  void TearDown() override {
    rb::AudioService::shutdown();
    rb::AudioListener::set_silenced(false);
    rb::EventLog::capture(false);
    EngineTest::TearDown();
  }
  // A bot duel of `seconds` with "sounds_close" stored as `stored`, started
  // as the program starts one.
  Heard duel(int stored, double seconds) {
    rb::Store::set_int(store_keys::kSoundsClose, stored);
    g_heard = {};
    rb::AudioService::set_device_backend(make_recording);
    rb::AudioService::start(rb::AudioMode::Device);
    sounds_controller::apply_stored_setting();
    rb::EventLog::capture(true);
    content::register_content({"both"});
    rb::SceneManager::load_now(scene_names::kTwoPlayer);
    step_seconds(seconds);
    return g_heard;
  }
  int count(const char* event) const {
    int n = 0;
    for (const auto& e : rb::EventLog::captured()) n += e["event"] == event;
    return n;
  }
};

TEST_F(SoundSwitchInTheMatch, OffSilencesEngineShotsAndExplosions) {
  const Heard off = duel(1, 20);
  ASSERT_GT(count("shot"), 0) << "the bots fired";
  EXPECT_GT(off.frames_with_voices, 600) << "engines ran and guns sounded";
  EXPECT_EQ(off.loudest, 0.0f) << "yet with SOUND off nothing was given any gain";
}

TEST_F(SoundSwitchInTheMatch, OnLetsThemBeHeard) {
  const Heard on = duel(0, 5);
  EXPECT_GT(on.frames_with_voices, 100);
  EXPECT_GT(on.loudest, 0.5f);
}

}  // namespace
