// Clips made on demand: their length is known before anything is made, the
// first reader makes them exactly once (whatever thread reads), silent runs
// make none, and a run with a device makes them all ahead of play.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "content/sounds/Sounds.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipPreparer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "support/EngineFixture.h"

using namespace rb;

namespace {

using ClipOnDemandTest = rbtest::EngineTest;

// Declares clips by rate and frame count with a function that makes the samples later, then checks
// when that function runs and what its result becomes. The first call to samples() triggers the
// making, while frame_count(), length() and ready() leave the clip unmade. The later tests go
// through the service, which prepares clips only when it has a device, and through the preparer's
// worker directly.
TEST_F(ClipOnDemandTest, LengthIsKnownAtOnceAndTheSamplesAreMadeOnceByTheFirstReader) {
  std::atomic<int> calls{0};
  const auto clip = make_clip_on_demand("tone", 8000, 4000, [&] {
    // Atomic because the maker may run on any of the reader threads. A second run would show up
    // here as a count above 1.
    ++calls;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // long enough for every reader to arrive
    return std::vector<float>(4000, 2.0f);
  });
  EXPECT_EQ(clip->frame_count(), 4000u);
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
  EXPECT_FALSE(clip->ready());
  EXPECT_EQ(calls.load(), 0);

  // The count covers all clips of the process, so only its growth by one is checked.
  const long made_before = AudioClip::made_count();
  std::vector<std::thread> readers;
  // Sized before the threads start, so each writes its own element without a lock and nothing is
  // reallocated. The results are read only after every join.
  std::vector<size_t> seen(8, 0);
  for (size_t i = 0; i < seen.size(); ++i)
    readers.emplace_back([&, i] { seen[i] = clip->samples().size(); });
  for (auto& t : readers) t.join();
  EXPECT_EQ(calls.load(), 1);
  for (size_t n : seen) EXPECT_EQ(n, 4000u);
  EXPECT_TRUE(clip->ready());
  EXPECT_FLOAT_EQ(clip->samples()[0], 1.0f) << "clamped like any clip";
  EXPECT_FLOAT_EQ(clip->peak(), 1.0f);
  EXPECT_EQ(AudioClip::made_count(), made_before + 1);
}

TEST_F(ClipOnDemandTest, AMakerGivingAnotherLengthIsHeldToTheDeclaredOneWithAWarning) {
  const struct {
    size_t made;
    const char* what;
  } cases[] = {{100, "short"}, {5000, "long"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto clip = make_clip_on_demand(c.what, 8000, 1000, [&] { return std::vector<float>(c.made, 0.5f); });
    // The capture surrounds the first samples() call, because the maker runs there and the warning
    // comes with it.
    log::capture(true);
    const auto& s = clip->samples();
    const std::string lines = log::captured();
    log::capture(false);
    ASSERT_EQ(s.size(), 1000u) << "a source's timing follows the length it was given";
    EXPECT_FLOAT_EQ(s[99], 0.5f);
    // With 100 samples made, index 99 is the last real one and 100 to 999 are zeros. With 5000
    // made, the first 1000 are kept, so index 999 still holds 0.5.
    EXPECT_FLOAT_EQ(s[999], c.made >= 1000 ? 0.5f : 0.0f) << "padded with silence";
    EXPECT_NE(lines.find(c.what), std::string::npos) << lines;
  }
}

TEST_F(ClipOnDemandTest, SilentRunsMakeNoClipEvenWhilePlayingThem) {
  for (AudioMode mode : {AudioMode::Headless, AudioMode::Muted}) {
    AudioService& service = AudioService::start(mode);
    const auto clip = make_clip_on_demand("engine", 8000, 8000, [] { return std::vector<float>(8000, 0.1f); });
    service.prepare({clip});
    EXPECT_TRUE(service.prepared()) << "nothing to prepare when nothing is heard";
    auto& s = GameObject::create("tank").add_component<AudioSource>();
    s.set_clip(clip);
    s.set_loop(true);
    s.play();
    s.play_one_shot(clip);
    step(90);
    EXPECT_TRUE(s.is_playing()) << "the source keeps its time by the clip's length";
    EXPECT_FALSE(clip->ready());
    // The sources go before the service they play through, and the next mode starts from an empty
    // scene.
    Engine::reset();
    AudioService::shutdown();
  }
}

TEST_F(ClipOnDemandTest, WithADeviceEveryClipOfTheGameIsMadeAheadOfPlay) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  AudioService& service = AudioService::start(AudioMode::Device);
  if (!service.audible()) {
    AudioService::shutdown();
    GTEST_SKIP() << "no OpenAL device, not even the null one";
  }
  const auto clips = content::sounds::in_order_of_first_use();
  EXPECT_EQ(clips.size(), content::sounds::names().size()) << "each clip once";
  service.prepare(clips);
  // The worker makes them without any frame running.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // The deadline turns a stuck worker into a failed check instead of a hanging test, and the
  // steady clock keeps it independent of changes to the system time.
  while (!service.prepared() && std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(service.prepared());
  for (const auto& c : clips) EXPECT_TRUE(c->ready()) << c->name();
  AudioService::shutdown();
}

TEST_F(ClipOnDemandTest, APreparerStoppedEarlyLeavesTheRestToTheirFirstReader) {
  std::vector<AudioClipPtr> clips;
  for (int i = 0; i < 50; ++i)
    clips.push_back(make_clip_on_demand("slow", 8000, 10, [] {
      // Fifty clips at 2 milliseconds or more need at least 100 in all, far longer than the
      // preparer below lives.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      return std::vector<float>(10, 0.1f);
    }));
  { ClipPreparer early(clips); }  // joins at once after at most one clip
  // Asking ready() makes nothing, so the counting does not alter what it counts. The exact number
  // depends on thread timing, so the check only asks that some clips are left.
  size_t made = 0;
  for (const auto& c : clips) made += c->ready() ? 1 : 0;
  EXPECT_LT(made, clips.size());
  // The last clip is the one least likely to have been reached. If it is still unmade, this read
  // makes it on the test's own thread.
  EXPECT_EQ(clips.back()->samples().size(), 10u);
}

}  // namespace
