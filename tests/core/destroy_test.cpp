/*
 * Pins when a destroy request takes effect: the target stays usable until the frame ends, then it
 * goes with its children, and a Ref to it reads as empty. The tests make a request, look at the
 * state at once, let frames pass with step() and look again. Plain references dangle after that
 * step, so checks on destroyed things go through a Ref or a counter kept in the test.
 */
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "support/EngineFixture.h"

using namespace rb;

namespace {
class Marker : public Component {
 public:
  // Points at a counter owned by the test, because the component is gone when the count is read;
  // null means no counting.
  int* destroyed = nullptr;
  int frames = 0;

 protected:
  void on_frame() override { ++frames; }
  void on_destroyed() override {
    if (destroyed) ++*destroyed;
  }
};
using DestroyTest = rbtest::EngineTest;
}  // namespace

TEST_F(DestroyTest, DestroyWaitsForTheFrameEndThenEveryRefReadsNone) {
  auto& parent = GameObject::create("p");
  auto& child = GameObject::create("c", &parent.transform());
  int destroyed = 0;
  auto& m = child.add_component<Marker>();
  m.destroyed = &destroyed;
  Ref<GameObject> rp(parent), rc(child);
  Ref<Marker> rm(m);
  Ref<Transform> rt(child.transform());
  destroy(parent);
  EXPECT_TRUE(rp && rc && rm) << "the object lives on until the frame ends";
  EXPECT_EQ(GameObject::find("c"), &child);
  step();
  EXPECT_FALSE(rp);
  EXPECT_FALSE(rc) << "destruction takes the children";
  EXPECT_FALSE(rm);
  EXPECT_FALSE(rt);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(Engine::object_count(), 0u);
}

TEST_F(DestroyTest, ChildAddedAfterTheRequestButBeforeTheFrameEndGoesToo) {
  auto& parent = GameObject::create("p");
  destroy(parent);
  // The child gets no request of its own: it goes because it hangs below the parent when the frame
  // ends.
  Ref<GameObject> late(GameObject::create("late", &parent.transform()));
  step();
  EXPECT_FALSE(late);
}

TEST_F(DestroyTest, DelayedDestroyUsesScaledTimeAndTheEarliestRequestWins) {
  struct Case {
    float first, second;
    double expect_gone_by;
  };
  for (const Case c : {Case{1.0f, 0.5f, 0.5}, Case{0.5f, 1.0f, 0.5}, Case{0.2f, 0.2f, 0.2}}) {
    Engine::reset();
    Ref<GameObject> o(GameObject::create("o"));
    destroy(*o, c.first);
    destroy(*o, c.second);
    const double start = Time::time();
    while (o && Time::time() - start < 5) step();
    // Time moves in whole frames, hence the allowance of one 1/60 s frame. With delays 0.5 then
    // 1.0 the second request must not postpone the first; an object that never goes ends the loop
    // at 5 s and fails here.
    EXPECT_NEAR(Time::time() - start, c.expect_gone_by, 1.0 / 60 + 1e-6) << c.first << " " << c.second;
  }
}

TEST_F(DestroyTest, DelayedDestroyNeverFiresAtTimeScaleZero) {
  Ref<GameObject> o(GameObject::create("o"));
  destroy(*o, 0.1f);
  Time::set_time_scale(0);
  step(120);
  EXPECT_TRUE(o);
  Time::set_time_scale(1);
  // Ten frames of 1/60 s make about 0.17 s, past the 0.1 s delay that stood still until now.
  step(10);
  EXPECT_FALSE(o);
}

TEST_F(DestroyTest, DestroyingAComponentKeepsTheObject) {
  auto& o = GameObject::create("o");
  auto& m = o.add_component<Marker>();
  Ref<Marker> r(m);
  destroy(m);
  step();
  EXPECT_FALSE(r);
  EXPECT_EQ(o.get_component<Marker>(), nullptr);
  EXPECT_EQ(GameObject::find("o"), &o);
}

TEST_F(DestroyTest, RefSurvivesItsTargetAndCopies) {
  Ref<GameObject> a;
  {
    auto& o = GameObject::create("o");
    a = &o;
    Ref<GameObject> b = a;
    Ref<GameObject> c = std::move(b);
    EXPECT_TRUE(c);
    destroy(o);
  }
  step();
  Ref<GameObject> d = a;
  EXPECT_FALSE(a);
  EXPECT_FALSE(d);
  EXPECT_EQ(a.get(), nullptr);
}
