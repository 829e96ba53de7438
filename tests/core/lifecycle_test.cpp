/*
 * Pins the order in which components receive their lifecycle calls when objects are added, copied
 * from a template, loaded with a scene, or switched off and on, and also checks lookups and
 * reparenting. Recorder components append "<id>.<call>" to a shared log, and the tests compare it
 * with the expected sequence. Several tests clear the log after the set-up so that just the calls
 * under test remain. Created and enabled run as soon as an object is active, while first-frame
 * calls wait for the next step().
 */
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "support/EngineFixture.h"

using namespace rb;

namespace {

// Shared by the recorders and the scene callback; it outlives a single test, so the fixture
// empties it before each one.
std::vector<std::string> g_log;

class Recorder : public Component {
 public:
  explicit Recorder(std::string id, int order = 0) : id_(std::move(id)), order_(order) {}
  int execution_order() const override { return order_; }
  int frames = 0, steps = 0;

 protected:
  void on_created() override { g_log.push_back(id_ + ".created"); }
  void on_enabled() override { g_log.push_back(id_ + ".enabled"); }
  void on_first_frame() override { g_log.push_back(id_ + ".first"); }
  void on_frame() override {
    ++frames;
    g_log.push_back(id_ + ".frame");
  }
  // Counted but kept out of the log, so physics steps do not show up in the exact comparisons.
  void on_physics_step() override { ++steps; }
  void on_late_frame() override { g_log.push_back(id_ + ".late"); }
  void on_disabled() override { g_log.push_back(id_ + ".disabled"); }
  void on_destroyed() override { g_log.push_back(id_ + ".destroyed"); }

 private:
  std::string id_;
  int order_;
};

class LifecycleTest : public rbtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_log.clear();
  }
};

}  // namespace

TEST_F(LifecycleTest, ObjectMadeDuringFrameStartsBeforeItsFirstStepAndFrame) {
  auto& o = GameObject::create("o");
  auto& r = o.add_component<Recorder>("a");
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.created", "a.enabled"}));
  step();
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.created", "a.enabled", "a.first", "a.frame", "a.late"}));
  EXPECT_EQ(r.frames, 1);
}

TEST_F(LifecycleTest, CopyRunsCreatedAndEnabledInsideTheCallAndFirstFrameLater) {
  Template tpl("Tank", [](GameObject& root) {
    root.add_component<Recorder>("root");
    auto& child = GameObject::create("Turret", &root.transform());
    child.add_component<Recorder>("child");
    auto& hidden = GameObject::create("Smoke", &root.transform());
    // Switched off before the component is added, so the component is not woken with the rest of
    // the copy.
    hidden.set_active(false);
    hidden.add_component<Recorder>("hidden");
    EXPECT_TRUE(g_log.empty()) << "no step may run while the copy is being built";
  });
  GameObject& copy = tpl.instantiate(Vec3(1, 0, 2), quat_identity());
  EXPECT_EQ(copy.name(), "Tank(Clone)");
  EXPECT_EQ(copy.transform().position(), Vec3(1, 0, 2));
  // The parent's component wakes fully before the child's, and "hidden" is absent because its
  // object is inactive.
  EXPECT_EQ(g_log, (std::vector<std::string>{"root.created", "root.enabled", "child.created", "child.enabled"}));
  g_log.clear();
  step();
  // Both first-frame calls come ahead of any frame call, so they fill the first two places.
  EXPECT_EQ(g_log[0], "root.first");
  EXPECT_EQ(g_log[1], "child.first");
  // The inactive child wakes when it is first activated.
  g_log.clear();
  // The lookup through the parent's transform reaches the inactive child, which GameObject::find
  // would skip.
  copy.transform().find("Smoke")->game_object().set_active(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"hidden.created", "hidden.enabled"}));
}

TEST_F(LifecycleTest, ExecutionOrderSortsEachPhaseThenCreationOrder) {
  auto& o = GameObject::create("o");
  o.add_component<Recorder>("late", 10);
  o.add_component<Recorder>("early", -5);
  o.add_component<Recorder>("mid1", 0);
  o.add_component<Recorder>("mid2", 0);
  g_log.clear();
  step();
  // The log also holds first-frame and late entries; keeping the frame entries alone shows the
  // order within that one phase.
  std::vector<std::string> frames;
  for (auto& l : g_log)
    if (l.ends_with(".frame")) frames.push_back(l);
  EXPECT_EQ(frames, (std::vector<std::string>{"early.frame", "mid1.frame", "mid2.frame", "late.frame"}));
}

TEST_F(LifecycleTest, SceneWakesEveryObjectThenCallsLoadedCallbackThenFirstFrames) {
  std::string active_seen;
  SceneManager::register_scene("Arena", [&](Scene&) {
    auto& a = GameObject::create("a");
    a.add_component<Recorder>("a", 5);
    auto& b = GameObject::create("b");
    b.add_component<Recorder>("b", -1);
    // Read while the scene is being built: the new scene must already count as the active one.
    active_seen = SceneManager::active_scene_name();
  });
  SceneManager::add_loaded_callback([](Scene& s, LoadMode) { g_log.push_back("loaded:" + s.name()); });
  auto op = SceneManager::load_scene_async("Arena");
  // The request alone builds nothing; the load happens in the next step().
  EXPECT_FALSE(op->done);
  step();
  EXPECT_TRUE(op->done);
  EXPECT_EQ(active_seen, "Arena");
  EXPECT_EQ(SceneManager::active_scene_name(), "Arena");
  // Waking follows execution order, not creation order: "b" (-1) comes before "a" (5) although it
  // was made second. Each component gets created and enabled as a pair before the next one wakes.
  const std::vector<std::string> expected{"b.created", "b.enabled", "a.created", "a.enabled", "loaded:Arena"};
  ASSERT_GE(g_log.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(g_log.begin(), g_log.begin() + 5), expected);
  // First-frame steps come after the callback.
  EXPECT_EQ(std::find(g_log.begin(), g_log.end(), "b.first") - g_log.begin(), 5);
}

TEST_F(LifecycleTest, DeactivationRunsDisabledKeepsFlagsAndReactivationEnablesAgain) {
  auto& parent = GameObject::create("p");
  auto& child = GameObject::create("c", &parent.transform());
  auto& on = child.add_component<Recorder>("on");
  auto& off = child.add_component<Recorder>("off");
  off.set_enabled(false);
  step();
  g_log.clear();
  parent.set_active(false);
  EXPECT_FALSE(child.active_in_hierarchy());
  EXPECT_TRUE(child.active_self());
  // "off" logs nothing, since it was already disabled by its own flag. That flag is separate from
  // the object's active state, which is why switching the parent back on wakes "on" alone.
  EXPECT_EQ(g_log, (std::vector<std::string>{"on.disabled"}));
  EXPECT_TRUE(on.enabled());
  EXPECT_FALSE(off.enabled());
  step();
  // The one frame is from the step before the parent was switched off.
  EXPECT_EQ(on.frames, 1) << "no frame step while inactive";
  g_log.clear();
  parent.set_active(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"on.enabled"}));
  EXPECT_EQ(GameObject::find("c"), &child);
}

TEST_F(LifecycleTest, FindSkipsInactiveObjectsAndGetInChildrenLooksAtTheObjectFirst) {
  auto& root = GameObject::create("root");
  auto& a = GameObject::create("a", &root.transform());
  auto& b = GameObject::create("b", &root.transform());
  auto& ra = a.add_component<Recorder>("a");
  auto& rb_ = b.add_component<Recorder>("b");
  EXPECT_EQ(root.get_component_in_children<Recorder>(), &ra);
  a.set_active(false);
  EXPECT_EQ(root.get_component_in_children<Recorder>(), &rb_);
  // Passing true lets inactive objects count, so "a" is found first again, as the earlier child.
  EXPECT_EQ(root.get_component_in_children<Recorder>(true), &ra);
  EXPECT_EQ(GameObject::find("a"), nullptr);
  EXPECT_EQ(GameObject::find_object_of_type<Recorder>(), &rb_);
  EXPECT_EQ(root.get_components_in_children<Recorder>(true).size(), 2u);
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPlacementOrLocalValuesAsAsked) {
  auto& p = GameObject::create("p");
  p.transform().set_position(Vec3(10, 0, 0));
  p.transform().set_euler_angles(Vec3(0, 90, 0));
  auto& a = GameObject::create("a");
  a.transform().set_position(Vec3(1, 2, 3));
  // With true the world position stays and the local values are recomputed for the new parent.
  a.transform().set_parent(&p.transform(), true);
  EXPECT_NEAR(glm::distance(a.transform().position(), Vec3(1, 2, 3)), 0.0f, 1e-4f);
  auto& b = GameObject::create("b");
  b.transform().set_local_position(Vec3(0, 0, 1));
  // With false the local (0, 0, 1) stays as it is; the parent's yaw turns it to (1, 0, 0) and its
  // position adds 10, giving (11, 0, 0).
  b.transform().set_parent(&p.transform(), false);
  // Forward of a 90 degree yaw is +x.
  EXPECT_NEAR(glm::distance(b.transform().position(), Vec3(11, 0, 0)), 0.0f, 1e-4f);
}
