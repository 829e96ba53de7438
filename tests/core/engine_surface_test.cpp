// Smaller parts of the engine's contract that the game does not lean on
// everywhere yet: transform helpers and sibling order, colour and maths
// helpers, the generator's seed and draws, "wait while", the physics-step
// flag and "any key down".
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Colour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Sequence.h"
#include "support/EngineFixture.h"

using namespace rb;

namespace {

using EngineSurface = rbtest::EngineTest;

// Compares with a tolerance per axis, because turning by an angle leaves small rounding errors.
void expect_vec(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(EngineSurface, TransformHelpersMapBetweenLocalAndWorld) {
  GameObject& parent = GameObject::create("parent");
  parent.transform().set_position(Vec3(5, 0, 0));
  parent.transform().set_euler_angles(Vec3(0, 90, 0));  // forward turns to +x
  parent.transform().set_local_scale(Vec3(2));
  const Vec3 local(0, 1, 3);
  const Vec3 world = parent.transform().transform_point(local);
  // Scale, then turn, then move: (0, 1, 3) doubles to (0, 2, 6), the 90 degree yaw makes that (6,
  // 2, 0), and the parent's position brings it to (11, 2, 0).
  expect_vec(world, Vec3(5 + 6, 2, 0));
  expect_vec(parent.transform().inverse_transform_point(world), local);
  // Directions turn but are neither scaled nor moved.
  expect_vec(parent.transform().transform_direction(Vec3(0, 0, 1)), Vec3(1, 0, 0));
  expect_vec(parent.transform().inverse_transform_direction(Vec3(1, 0, 0)), Vec3(0, 0, 1));
}

TEST_F(EngineSurface, SiblingIndexReordersChildren) {
  GameObject& root = GameObject::create("root");
  std::vector<GameObject*> kids;
  for (const char* n : {"a", "b", "c"}) {
    kids.push_back(&GameObject::create(n));
    kids.back()->transform().set_parent(&root.transform());
  }
  EXPECT_EQ(kids[2]->transform().sibling_index(), 2);
  // Moving "c" to the front shifts the others back by one, so "a" goes from index 0 to 1 and the
  // order reads "cab".
  kids[2]->transform().set_sibling_index(0);
  std::string order;
  for (Transform* t : root.transform().children()) order += t->game_object().name();
  EXPECT_EQ(order, "cab");
  EXPECT_EQ(kids[0]->transform().sibling_index(), 1);
}

TEST(EngineHelpers, PingPongAndHtmlColours) {
  const struct {
    float t, length, want;
  } bounce[] = {{0, 2, 0}, {1.5f, 2, 1.5f}, {2, 2, 2}, {2.5f, 2, 1.5f}, {4, 2, 0}, {5, 2, 1}, {-1, 2, 1}};
  // The value runs up to the length and back down, repeating after twice the length. For length 2,
  // t = 2.5 is 0.5 past the top and gives 1.5, t = 5 is 1 into the second round and gives 1, and t
  // = -1 mirrors to 1.
  for (const auto& c : bounce) EXPECT_NEAR(ping_pong(c.t, c.length), c.want, 1e-5f) << c.t;
  // Half of 255 is 127.5, which rounds up to 128, hex 80.
  EXPECT_EQ(to_html_rgba(Color(1, 0, 0.5f, 0.5f)), "FF008080");
  EXPECT_EQ(to_html_rgba(Color(0, 0, 0, 1)), "000000FF");
  // The writer leaves out the "#", so it is put in front before parsing.
  const auto back = parse_html_color("#" + to_html_rgba(Color(0.2f, 0.4f, 0.6f, 0.8f)));
  ASSERT_TRUE(back);
  // A channel has 256 levels, so a round trip may be off by a rounding step.
  EXPECT_NEAR(back->a, 0.8f, 1.0f / 255);
}

TEST_F(EngineSurface, SeededDrawsRepeatAndPointsLieInTheUnitSphere) {
  Random::seed(42);
  EXPECT_EQ(Random::current_seed(), 42u);
  std::vector<uint32_t> first;
  for (int i = 0; i < 5; ++i) first.push_back(Random::next_u32());
  Random::seed(42);
  for (uint32_t v : first) EXPECT_EQ(Random::next_u32(), v);
  float longest = 0;
  for (int i = 0; i < 2000; ++i) longest = std::max(longest, glm::length(Random::inside_unit_sphere()));
  EXPECT_LE(longest, 1.0f);
  // In an evenly filled ball about 73% of the points (0.9 cubed) lie within 0.9 of the centre, so
  // 2000 draws that all stay inside that would mean the outer part is not reached. The fixed seed
  // makes the draws the same in each run.
  EXPECT_GT(longest, 0.9f);  // the whole ball, not a shell near the middle
}

struct Waiter : Component {
  bool hold = true;
  // Frame in which the wait ended; -1 means it is still waiting.
  long resumed_at = -1;
  Task wait() {
    co_await wait_while([this] { return hold; });
    resumed_at = Time::frame_count();
  }
};

TEST_F(EngineSurface, WaitWhileHoldsUntilTheConditionFails) {
  auto& w = GameObject::create("w").add_component<Waiter>();
  w.start_sequence(w.wait());
  step(3);
  EXPECT_EQ(w.resumed_at, -1);
  w.hold = false;
  step();
  // The sequence must resume within the very step that first sees the condition fail, not a frame
  // later.
  EXPECT_EQ(w.resumed_at, Time::frame_count());
  // A condition that already fails does not wait at all.
  auto& quick = GameObject::create("q").add_component<Waiter>();
  quick.hold = false;
  quick.start_sequence(quick.wait());
  // No step() has run since the start, so start_sequence itself must have carried the sequence
  // past the wait to its end.
  EXPECT_EQ(quick.resumed_at, Time::frame_count());
}

// Notes the flag as seen from inside each kind of callback, so the test can compare them after the
// frames have run.
struct StepWatcher : Component {
  std::vector<bool> in_step, in_frame;
  void on_physics_step() override { in_step.push_back(Time::in_physics_step()); }
  void on_frame() override { in_frame.push_back(Time::in_physics_step()); }
};

TEST_F(EngineSurface, ThePhysicsStepFlagIsSetOnlyInsideSteps) {
  auto& w = GameObject::create("w").add_component<StepWatcher>();
  step(6);
  // Without this check the loop below would pass even if no physics step had run.
  ASSERT_FALSE(w.in_step.empty());
  for (bool b : w.in_step) EXPECT_TRUE(b);
  for (bool b : w.in_frame) EXPECT_FALSE(b);
  EXPECT_FALSE(Time::in_physics_step());
}

TEST_F(EngineSurface, AnyKeyDownOnlyInTheFrameAKeyWentDown) {
  Input::begin_frame();
  EXPECT_FALSE(Input::any_key_down());
  // The event arrives after begin_frame, so it counts for the current frame at once; the next
  // begin_frame ends the "new" state but leaves the key held.
  Input::key_event(KeyCode::G, true);
  EXPECT_TRUE(Input::any_key_down());
  Input::begin_frame();
  EXPECT_FALSE(Input::any_key_down());  // still held, no longer new
  EXPECT_TRUE(Input::get_key(KeyCode::G));
}

}  // namespace
