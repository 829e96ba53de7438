// The one gate a match's inputs pass: live devices by default, a fed
// source (replay, online peer) when given, and both heard by an observer.
#include <gtest/gtest.h>

#include <vector>

#include <functional>

#include "common/MatchInput.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using Complete::MatchInput;
using Complete::TickInput;
using Field = Complete::MatchInput::Field;

// Each answer is worked out from the tick number, so a test can tell which tick's record it was
// given: tick 3 yields h = 3 with the fire key down, tick 2 yields h = 2 with a pause. `asked`
// keeps the order of the requests, so a skipped or repeated tick shows.
struct Script : Complete::TickInputSource {
  std::vector<long> asked;
  int begun = 0;
  TickInput input_for(long tick) override {
    asked.push_back(tick);
    TickInput in;
    in.player[0].h = static_cast<float>(tick);
    in.player[1].fire_key = tick % 2 == 1;
    in.pause = tick == 2;
    return in;
  }
  void match_begins() override { ++begun; }
};

struct Heard : Complete::TickInputObserver {
  std::vector<TickInput> live, used;
  // Stays -1 until the match's end is reported, which tells "not over" from a match of zero ticks.
  long over = -1;
  void live_tick(long tick, const TickInput& in) override {
    // The size before the push is the next index, so ticks must arrive from 0 without gaps or
    // repeats, and live[i] is tick i.
    EXPECT_EQ(tick, static_cast<long>(live.size()));
    live.push_back(in);
  }
  void used_tick(long, const TickInput& in) override { used.push_back(in); }
  void match_over(long ticks) override { over = ticks; }
};

// Reads inside a frame, where the tanks read.
struct Reader : rb::Component {
  std::function<void()> read;
  void on_frame() override {
    // Empty during a bare step(); calling an empty std::function would throw.
    if (read) read();
  }
};

class MatchInputTest : public rbtest::EngineTest {
 protected:
  Script script;
  Heard heard;
  Reader* reader = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    MatchInput::set_observer(&heard);
    reader = &rb::GameObject::create("Reader").add_component<Reader>();
  }
  // One tick whose per-frame step runs `read`.
  void tick(std::function<void()> read) {
    reader->read = std::move(read);
    step();
    // Cleared so that a later bare step() is a tick nobody reads.
    reader->read = nullptr;
  }
  void TearDown() override {
    // MatchInput holds its state statically, while the script and the observer are members of this
    // fixture; both pointers must be dropped before the fixture is destroyed.
    MatchInput::end_match();
    MatchInput::set_source(nullptr);
    MatchInput::set_observer(nullptr);
    EngineTest::TearDown();
  }
};

TEST_F(MatchInputTest, LiveValuesPassThroughAndAreHeardTickByTick) {
  MatchInput::begin_match();
  step();  // tick 0: nobody reads
  tick([] {
    EXPECT_EQ(MatchInput::tick(), 1);
    EXPECT_FLOAT_EQ(MatchInput::read_h(1, 0.5f), 0.5f);
    EXPECT_TRUE(MatchInput::read(2, Field::FireButton, true));
    EXPECT_TRUE(MatchInput::pause_pressed(true));
  });
  step();
  MatchInput::end_match();
  ASSERT_EQ(heard.live.size(), 3u) << "every tick is heard, read or not";
  EXPECT_EQ(heard.live[0], TickInput{});
  EXPECT_FLOAT_EQ(heard.used[1].player[0].h, 0.5f);
  EXPECT_TRUE(heard.used[1].player[1].fire_button);
  EXPECT_TRUE(heard.used[1].pause);
  // A count of ticks, not the last index: ticks 0, 1 and 2 ran.
  EXPECT_EQ(heard.over, 3);
}

TEST_F(MatchInputTest, AFedMatchIgnoresTheDevicesAndTakesEachTickOnceInOrder) {
  MatchInput::set_source(&script);
  MatchInput::begin_match();
  EXPECT_EQ(script.begun, 1);
  for (int t = 0; t < 4; ++t) {
    if (t == 1) {
      step();  // a tick nobody reads still takes its record
      continue;
    }
    tick([t] {
      EXPECT_FLOAT_EQ(MatchInput::read_h(1, 9.0f), static_cast<float>(t));
      EXPECT_FLOAT_EQ(MatchInput::read_h(1, 9.0f), static_cast<float>(t)) << "a second read, the same tick";
      EXPECT_EQ(MatchInput::read(2, Field::FireKey, false), t % 2 == 1);
      // A live press is no pause; the fed one reaches one reader only.
      EXPECT_EQ(MatchInput::pause_pressed(true), t == 2);
      EXPECT_FALSE(MatchInput::pause_pressed(true));
    });
  }
  // Two reads of h in one tick lead to a single request, and the unread tick 1 is requested too.
  EXPECT_EQ(script.asked, (std::vector<long>{0, 1, 2, 3}));
  ASSERT_EQ(heard.live.size(), 4u);
  // 9 is the device value handed to read_h; the 3 below is the script's answer for tick 3.
  EXPECT_FLOAT_EQ(heard.live[3].player[0].h, 9.0f) << "the devices are still heard";
  EXPECT_FLOAT_EQ(heard.used[3].player[0].h, 3.0f);
}

TEST_F(MatchInputTest, OutsideAMatchTheSourceIsNotAsked) {
  MatchInput::set_source(&script);
  // No begin_match() here, so the device's 0.25 comes back although a source is set.
  tick([] { EXPECT_FLOAT_EQ(MatchInput::read_h(1, 0.25f), 0.25f); });
  EXPECT_TRUE(script.asked.empty());
  EXPECT_TRUE(heard.live.empty());
}

}  // namespace
