/*
 * Tests the coroutine scheduler: when a Sequence starts, waits, resumes and stops. A component
 * method returns a Task, start_sequence() runs it at once up to its first wait, and step() runs
 * the frames that resume it. Runner logs its progress with frame counts, so the tests can compare
 * exact order and timing. Burst counts finished tasks and records stack addresses, which shows
 * whether call depth grows with the number of tasks run in one frame.
 */
#include <pthread.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Sequence.h"
#include "support/EngineFixture.h"

using namespace rb;

namespace {

class Runner : public Component {
 public:
  std::vector<std::string> log;
  Task seconds(float s) {
    log.push_back("start");
    co_await wait_seconds(s);
    log.push_back("done@" + std::to_string(Time::frame_count()));
  }
  // Logs n entries but ends one frame after the last of them, because it waits after the final
  // entry too.
  Task frames(int n) {
    for (int i = 0; i < n; ++i) {
      log.push_back("f" + std::to_string(Time::frame_count()));
      co_await next_frame();
    }
  }
  Task inner() {
    log.push_back("inner");
    co_await next_frame();
    log.push_back("inner-done");
  }
  Task outer() {
    // Awaiting a Task runs it as part of this sequence, while the Sequence awaited below is
    // scheduled on its own and only waited for.
    co_await inner();
    log.push_back("outer-after-inner");
    Sequence s = start_sequence(frames(2));
    co_await s;
    log.push_back("outer-after-seq@" + std::to_string(Time::frame_count()));
  }
  bool flag = false;
  Task until() {
    // The lambda reads flag through this at each test, so a change made between frames is noticed.
    co_await wait_until([this] { return flag; });
    log.push_back("until@" + std::to_string(Time::frame_count()));
  }
};

using SequenceTest = rbtest::EngineTest;

// Runs `work` on a thread with a small stack, so a scheduler whose call depth
// grows with the number of tasks it runs in one frame overflows here whatever
// the compiler makes of coroutine hand-overs.
void on_small_stack(const std::function<void()>& work) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  // 512 KiB shared by 10000 nested calls would leave about 52 bytes for each, so growing depth
  // runs out of stack.
  pthread_attr_setstacksize(&attr, 512 * 1024);
  pthread_t thread;
  auto body = [](void* arg) -> void* {
    (*static_cast<const std::function<void()>*>(arg))();
    return nullptr;
  };
  // The thread borrows work by address, which holds because the join below returns only after the
  // thread has ended. If creation fails, ASSERT_EQ leaves before joining a thread that does not
  // exist.
  ASSERT_EQ(pthread_create(&thread, &attr, body, const_cast<std::function<void()>*>(&work)), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
}

class Burst : public Component {
 public:
  int quick_done = 0;
  int finished = 0;
  // The starting values are reversed so that the first call replaces both.
  uintptr_t lowest = UINTPTR_MAX, highest = 0;
  // Finishes without waiting, so its caller carries on in the same frame. The address taken is
  // that of the running stack frame, not of the coroutine's own storage.
  Task quick() {
    ++quick_done;
    const auto frame = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    lowest = std::min(lowest, frame);
    highest = std::max(highest, frame);
    co_return;
  }
  Task one_frame_then_quick() {
    co_await next_frame();
    co_await quick();
    ++finished;
  }
  Task many_quick(int n) {
    co_await next_frame();
    for (int i = 0; i < n; ++i) co_await quick();
    ++finished;
  }
};

}  // namespace

TEST_F(SequenceTest, StartingRunsAtOnceUpToTheFirstWait) {
  auto& r = GameObject::create("o").add_component<Runner>();
  Sequence s = r.start_sequence(r.seconds(1));
  EXPECT_EQ(r.log, std::vector<std::string>{"start"});
  EXPECT_TRUE(s.running());
}

TEST_F(SequenceTest, WaitSecondsResumesOnTheFirstFrameThatReachesIt) {
  // 0.1 s at 1/60: frame 6 is at 0.1 s.
  auto& r = GameObject::create("o").add_component<Runner>();
  r.start_sequence(r.seconds(0.1f));
  step(10);
  // Stops the test here if the second entry is missing, since log[1] would then be out of range.
  ASSERT_EQ(r.log.size(), 2u);
  EXPECT_EQ(r.log[1], "done@6");
  // Zero or less waits for the next frame.
  r.log.clear();
  r.start_sequence(r.seconds(0));
  const long now = Time::frame_count();
  step();
  EXPECT_EQ(r.log.back(), "done@" + std::to_string(now + 1));
}

TEST_F(SequenceTest, ScaledWaitStandsStillAtTimeScaleZero) {
  auto& r = GameObject::create("o").add_component<Runner>();
  r.start_sequence(r.seconds(0.05f));
  Time::set_time_scale(0);
  step(100);
  EXPECT_EQ(r.log.size(), 1u);
  Time::set_time_scale(1);
  // The wait of 0.05 s needs three frames at 1/60 s; the hundred frames at scale 0 added nothing
  // towards it.
  step(5);
  EXPECT_EQ(r.log.size(), 2u);
}

TEST_F(SequenceTest, NestedTasksRunInlineAndAwaitedSequencesResumeInTheFrameTheyEnd) {
  auto& r = GameObject::create("o").add_component<Runner>();
  r.start_sequence(r.outer());
  step(5);
  // frames(2) starts at frame 1 (inner waited one frame), logs f1, f2 and ends in frame 3.
  EXPECT_EQ(r.log, (std::vector<std::string>{"inner", "inner-done", "outer-after-inner", "f1", "f2",
                                             "outer-after-seq@3"}));
}

TEST_F(SequenceTest, WaitUntilTestsAtOnceThenEveryFrame) {
  auto& r = GameObject::create("o").add_component<Runner>();
  r.flag = true;
  r.start_sequence(r.until());
  EXPECT_EQ(r.log.size(), 1u) << "a condition that already holds does not wait";
  r.flag = false;
  // Started at frame 0 with the flag down, this one fails its tests up to frame 3 and passes in
  // frame 4.
  r.start_sequence(r.until());
  step(3);
  r.flag = true;
  step();
  EXPECT_EQ(r.log.back(), "until@4");
}

TEST_F(SequenceTest, DeactivationStopsSequencesButDisablingTheComponentDoesNot) {
  auto& o = GameObject::create("o");
  auto& r = o.add_component<Runner>();
  Sequence a = r.start_sequence(r.frames(100));
  r.set_enabled(false);
  step(3);
  EXPECT_TRUE(a.running()) << "a disabled component's sequence goes on";
  // One entry from the immediate start at frame 0, then f1, f2 and f3.
  EXPECT_EQ(r.log.size(), 4u);
  o.set_active(false);
  EXPECT_FALSE(a.running());
  o.set_active(true);
  step(3);
  EXPECT_EQ(r.log.size(), 4u) << "a stopped sequence stays stopped";
  // Nothing starts on an inactive object.
  o.set_active(false);
  Sequence b = r.start_sequence(r.frames(1));
  EXPECT_FALSE(b.running());
  EXPECT_EQ(r.log.size(), 4u);
}

TEST_F(SequenceTest, DestroyingTheOwnerStopsItsSequencesAtTheFrameEnd) {
  auto& o = GameObject::create("o");
  auto& r = o.add_component<Runner>();
  Sequence s = r.start_sequence(r.frames(100));
  destroy(o);
  // destroy() only marks the object; its sequences run on until the end of the frame.
  EXPECT_TRUE(s.running());
  step();
  EXPECT_FALSE(s.running());
  EXPECT_EQ(Scheduler::running_count(), 0u);
}

TEST_F(SequenceTest, SequenceThatDeactivatesItsOwnObjectFinishesItsStepSafely) {
  struct SelfStop : Component {
    int after = 0;
    Task run() {
      co_await next_frame();
      // The coroutine is executing while its own object stops it, so its frame has to stay alive
      // until the next co_await. That is why after reaches 1 but never 2.
      game_object().set_active(false);
      ++after;  // runs on until the next wait, then the sequence is gone
      co_await next_frame();
      ++after;
    }
  };
  auto& o = GameObject::create("o");
  auto& c = o.add_component<SelfStop>();
  Sequence s = c.start_sequence(c.run());
  step(3);
  EXPECT_EQ(c.after, 1);
  EXPECT_FALSE(s.running());
}

TEST_F(SequenceTest, TenThousandSequencesFinishInOneFrameWithoutDeepeningTheStack) {
  auto& b = GameObject::create("o").add_component<Burst>();
  constexpr int kCount = 10000;
  // All of them wait for the same next frame, so a single run_frame() has to resume and finish the
  // whole lot.
  for (int i = 0; i < kCount; ++i) b.start_sequence(b.one_frame_then_quick());
  ASSERT_EQ(Scheduler::running_count(), static_cast<size_t>(kCount));
  // One sequence also runs ten thousand nested tasks one after another.
  b.start_sequence(b.many_quick(kCount));
  on_small_stack([] { rb::Engine::run_frame(1.0 / 60.0); });
  EXPECT_EQ(b.finished, kCount + 1);
  // One quick() from each of the 10000 sequences, plus 10000 from many_quick().
  EXPECT_EQ(b.quick_done, 2 * kCount);
  EXPECT_EQ(Scheduler::running_count(), 0u);
  // Even 16 bytes more per nested task would spread the addresses over about 160000 bytes.
  EXPECT_LT(b.highest - b.lowest, 4096u) << "every nested task runs at the same call depth";
}
