// Sources keep time with or without a device: play restarts the source's own
// clip, play-once overlays, stop ends both, and only a live, enabled source
// on an active object sounds. Time scale does not touch audio.
#include <cstdlib>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

using namespace rb;

namespace {

// Plays constant-level clips on headless sources, advances time in steps and checks which voices
// remain and where they stand. The fixture starts the service after the engine is set up, and each
// test gets its sources from one helper. Starting, stopping and clip changes are checked straight
// after the call, while the ending of a clip needs time to be stepped.
AudioClipPtr tone(const char* name, double seconds, int rate = 1000) {
  return make_clip(name, rate, std::vector<float>(static_cast<size_t>(seconds * rate), 0.25f));
}

class AudioSourceTest : public rbtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    AudioService::start(AudioMode::Headless);
  }
  // The engine goes down first, so the service is still there while the sources are torn down.
  void TearDown() override {
    EngineTest::TearDown();
    AudioService::shutdown();
  }
  // Play on awake is switched off before the clip is set, so a test decides itself when sound
  // starts. The game object owns the returned source, and the reference ends with it.
  AudioSource& source(AudioClipPtr clip, bool loop) {
    auto& s = GameObject::create("speaker").add_component<AudioSource>();
    s.set_play_on_awake(false);
    s.set_clip(std::move(clip));
    s.set_loop(loop);
    return s;
  }
};

TEST_F(AudioSourceTest, PlayStopAndPlayOnceOverALoop) {
  const auto loop = tone("loop", 1.0), blip = tone("blip", 0.2);
  AudioSource& s = source(loop, true);
  EXPECT_FALSE(s.is_playing());
  s.play();
  // 2.5 seconds of a 1 second loop is two full rounds and a half, hence the position 0.5.
  step_seconds(2.5);
  EXPECT_TRUE(s.is_playing()) << "a loop goes round";
  EXPECT_NEAR(s.time(), 0.5, 0.02);

  s.play_one_shot(blip, 0.5f);
  ASSERT_EQ(s.one_shots().size(), 1u);
  EXPECT_EQ(s.clip(), loop) << "play once leaves the source's clip alone";
  EXPECT_FLOAT_EQ(s.one_shots()[0].gain, 0.5f);
  step_seconds(0.1);
  s.play_one_shot(blip);  // overlays again, the first goes on
  EXPECT_EQ(s.one_shots().size(), 2u);
  // The first one-shot has now had 0.1 + 0.15 = 0.25 seconds, past its 0.2, while the second has
  // had only 0.15. The loop moved on by the same 0.25, from 0.5 to 0.75.
  step_seconds(0.15);
  EXPECT_EQ(s.one_shots().size(), 1u) << "the first one-shot ended after its length";
  EXPECT_TRUE(s.is_playing()) << "and the loop did not notice";
  EXPECT_NEAR(s.time(), 0.75, 0.02);

  s.play();
  EXPECT_NEAR(s.time(), 0.0, 1e-6) << "play restarts the source's own clip";
  EXPECT_EQ(s.one_shots().size(), 1u) << "without cutting one-shots";

  s.stop();
  EXPECT_FALSE(s.is_playing());
  EXPECT_TRUE(s.one_shots().empty()) << "stop ends both";
  step();
  EXPECT_FALSE(s.is_playing());
}

TEST_F(AudioSourceTest, AClipEndsAfterItsLengthOverPitchWhateverTheTimeScale) {
  struct Case {
    float pitch, time_scale;
    double ends_after;
  };
  // The end is the clip's 1 second divided by pitch: pitch 2 gives 0.5 and pitch 0.5 gives 2. The
  // last two cases change only the time scale, even to 0, and keep 1.0.
  for (const Case c : {Case{1, 1, 1.0}, Case{2, 1, 0.5}, Case{0.5f, 1, 2.0}, Case{1, 0, 1.0}, Case{1, 0.25f, 1.0}}) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << ", time scale " << c.time_scale);
    Time::set_time_scale(c.time_scale);
    AudioSource& s = source(tone("once", 1.0), false);
    s.set_pitch(c.pitch);
    s.play();
    // Looks 0.05 seconds before the expected end and then 0.05 after it, which leaves room for
    // whole frames.
    step_seconds(c.ends_after - 0.05);
    EXPECT_TRUE(s.is_playing());
    step_seconds(0.1);
    EXPECT_FALSE(s.is_playing());
    destroy(s.game_object());
    // The time scale is global, so it is put back before the next case or test runs.
    Time::set_time_scale(1);
    step();
  }
}

TEST_F(AudioSourceTest, OnlyALiveEnabledSourceOnAnActiveObjectSounds) {
  const auto loop = tone("loop", 1.0);
  AudioSource& s = source(loop, true);
  s.set_enabled(false);
  // Both calls on a disabled source start no voice at all.
  s.play();
  s.play_one_shot(loop);
  EXPECT_FALSE(s.is_playing());
  EXPECT_TRUE(s.one_shots().empty());

  s.set_enabled(true);
  s.play();
  s.play_one_shot(tone("shot", 0.5));
  s.set_enabled(false);
  EXPECT_FALSE(s.is_playing()) << "disabling stops everything";
  EXPECT_TRUE(s.one_shots().empty());

  s.set_enabled(true);
  s.play();
  s.game_object().set_active(false);
  EXPECT_FALSE(s.is_playing()) << "so does deactivating the object";
  s.play();
  EXPECT_FALSE(s.is_playing());
  s.game_object().set_active(true);

  // Play on awake: enabling starts the clip, as the sound switch relies on.
  s.set_play_on_awake(true);
  // The source is already enabled here, so it must go off and on again to pass through enabling.
  s.set_enabled(false);
  s.set_enabled(true);
  EXPECT_TRUE(s.is_playing());

  Ref<AudioSource> ref(s);
  destroy(s.game_object());
  step();
  EXPECT_FALSE(ref);
  // Only addresses are compared, because s may no longer be used once its object is destroyed.
  for (AudioSource* live : AudioSource::all()) EXPECT_NE(live, &s) << "a destroyed source is no longer heard";
}

TEST_F(AudioSourceTest, ANewClipStopsTheOldOneButNotOneShots) {
  AudioSource& s = source(tone("idle", 1.0), true);
  s.play();
  s.play_one_shot(tone("shot", 0.5));
  step_seconds(0.2);
  s.set_clip(s.clip());  // the same clip changes nothing
  EXPECT_TRUE(s.is_playing());
  s.set_clip(tone("drive", 1.0));
  EXPECT_FALSE(s.is_playing()) << "the engine sound switch plays the new clip itself";
  EXPECT_EQ(s.one_shots().size(), 1u);
  s.play();
  EXPECT_EQ(s.main_voice().clip, s.clip());
}

TEST_F(AudioSourceTest, BadValuesAreClampedNotKept) {
  AudioSource& s = source(tone("x", 0.1), false);
  // Volume is held to 0 to 1 and pitch to 0.05 to 4. A value that is not finite becomes 1 rather
  // than the nearest limit, so infinity gives pitch 1 where 9 gives 4. The floor above zero keeps
  // length over pitch finite.
  const struct {
    float in, volume, pitch;
  } cases[] = {{-1, 0, 0.05f}, {9, 1, 4}, {NAN, 1, 1}, {INFINITY, 1, 1}};
  for (const auto& c : cases) {
    s.set_volume(c.in);
    s.set_pitch(c.in);
    EXPECT_FLOAT_EQ(s.volume(), c.volume) << c.in;
    EXPECT_FLOAT_EQ(s.pitch(), c.pitch) << c.in;
  }
  // Empty and missing clips play nothing rather than a voice with no end.
  s.set_clip(make_clip("empty", 22050, {}));
  s.play();
  s.play_one_shot(nullptr);
  s.play_one_shot(make_clip("empty", 22050, {}));
  EXPECT_FALSE(s.is_playing());
  EXPECT_TRUE(s.one_shots().empty());
  // Samples past full scale are clamped once, when the clip is made.
  const auto loud = make_clip("loud", 100, {2.0f, -3.0f, NAN, 0.5f});
  EXPECT_EQ(loud->samples(), (std::vector<float>{1.0f, -1.0f, 0.0f, 0.5f}));
  // A rate of 0 falls back to 44100, as a length in seconds cannot be worked out from a zero rate.
  EXPECT_EQ(make_clip("rate", 0, {0})->sample_rate(), 44100);
}

}  // namespace
