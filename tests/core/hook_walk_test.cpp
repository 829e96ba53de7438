// The frame loop walks, per phase, only the components whose class has that
// step. These tests pin that the calls and their order are those of a walk
// over every component, including when components come, go, or are switched
// on and off while a phase is being walked.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace rb;

namespace {

std::vector<std::string> g_log;

// Only a per-frame step; `during_frame` runs inside it.
class FrameOnly : public Component {
 public:
  explicit FrameOnly(std::string id, int order = 0) : id_(std::move(id)), order_(order) {}
  int execution_order() const override { return order_; }
  std::function<void()> during_frame;

 protected:
  void on_frame() override {
    g_log.push_back(id_ + ".frame");
    if (during_frame) during_frame();
  }

 private:
  std::string id_;
  int order_;
};

// Every step, declared privately (the walk must still find them).
class AllSteps : public Component {
 public:
  explicit AllSteps(std::string id, int order = 0) : id_(std::move(id)), order_(order) {}
  int execution_order() const override { return order_; }
  std::function<void()> during_step;

 private:
  void on_physics_step() override {
    g_log.push_back(id_ + ".step");
    if (during_step) during_step();
  }
  void on_frame() override { g_log.push_back(id_ + ".frame"); }
  void on_late_frame() override { g_log.push_back(id_ + ".late"); }
  std::string id_;
  int order_;
};

// Inherits its per-frame step and adds a late one.
class LateToo : public FrameOnly {
 public:
  using FrameOnly::FrameOnly;

 protected:
  void on_late_frame() override { g_log.push_back("late-too.late"); }
};

class NoSteps : public Component {
 protected:
  void on_first_frame() override { g_log.push_back("none.first"); }
};

static_assert(Component::hooks_of<NoSteps>() == 0);
static_assert(Component::hooks_of<FrameOnly>() == Component::kHookFrame);
static_assert(Component::hooks_of<LateToo>() == (Component::kHookFrame | Component::kHookLate));
static_assert(Component::hooks_of<AllSteps>() == Component::kAllHooks);

class HookWalkTest : public rbtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_log.clear();
  }
  // 1/50 s frames: exactly one physics step each.
  static void frame() { step(1, 0.02); }
};

}  // namespace

TEST_F(HookWalkTest, EachPhaseKeepsExecutionOrderThenCreationOrderAcrossClasses) {
  auto& o = GameObject::create("o");
  o.add_component<FrameOnly>("f1", 5);
  o.add_component<NoSteps>();
  o.add_component<AllSteps>("all", 0);
  o.add_component<LateToo>("lt", -3);
  o.add_component<FrameOnly>("f2", 0);
  frame();
  EXPECT_EQ(g_log, (std::vector<std::string>{"none.first", "all.step", "lt.frame", "all.frame", "f2.frame",
                                             "f1.frame", "late-too.late", "all.late"}));
}

TEST_F(HookWalkTest, ChangesMadeWhileAPhaseIsWalkedActAsInAWalkOverEveryComponent) {
  auto& o = GameObject::create("o");
  auto& first = o.add_component<FrameOnly>("first");
  auto& all = o.add_component<AllSteps>("all");
  auto& sleeper = o.add_component<FrameOnly>("sleeper");
  auto& doomed = o.add_component<FrameOnly>("doomed");
  frame();
  sleeper.set_enabled(false);
  g_log.clear();

  FrameOnly* added = nullptr;
  first.during_frame = [&] {
    all.set_enabled(false);     // later in this walk: skipped, and no late step either
    sleeper.set_enabled(true);  // later in this walk: called in this frame
    destroy(doomed);            // lives to the end of the frame
    added = &o.add_component<FrameOnly>("added", -10);  // starts next frame
  };
  frame();
  EXPECT_EQ(g_log, (std::vector<std::string>{"all.step", "first.frame", "sleeper.frame", "doomed.frame"}));

  first.during_frame = nullptr;
  all.set_enabled(true);
  g_log.clear();
  frame();
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(g_log, (std::vector<std::string>{"all.step", "added.frame", "first.frame", "all.frame", "sleeper.frame",
                                             "all.late"}));

  // A component disabled from inside the physics phase misses the frame
  // phases that follow, and one enabled there gets them.
  all.during_step = [&] {
    first.set_enabled(false);
    sleeper.set_enabled(false);
  };
  g_log.clear();
  frame();
  EXPECT_EQ(g_log, (std::vector<std::string>{"all.step", "added.frame", "all.frame", "all.late"}));
}

TEST_F(HookWalkTest, DestroyedAndReaddedComponentsLeaveNoGapOrStaleEntry) {
  auto& o = GameObject::create("o");
  std::vector<FrameOnly*> made;
  for (int i = 0; i < 6; ++i) made.push_back(&o.add_component<FrameOnly>("c" + std::to_string(i), i % 2));
  frame();
  destroy(*made[1]);
  destroy(*made[4]);
  frame();
  o.add_component<FrameOnly>("late-comer", 0);
  g_log.clear();
  frame();
  EXPECT_EQ(g_log, (std::vector<std::string>{"c0.frame", "c2.frame", "late-comer.frame", "c3.frame", "c5.frame"}));
}
