/*
 * Sets up small scenes of walls, balls and boxes, runs the physics for a number of steps, then
 * checks how bodies bounce and which contact and trigger callbacks arrive. A recorder is put on an
 * object before the steps that matter, and its lists are read afterwards. Small components act
 * from inside a step or a callback to push a body, switch a collider off or destroy an object. A
 * step lasts 0.02 s, so 50 steps make a second.
 */
#include <cmath>

#include "physics/PhysicsFixture.h"

using namespace rb;

namespace {
using ContactTest = rbtest::PhysicsTest;

// Counts physics steps, to move things from a step callback.
struct StepHook : Component {
  std::function<void()> fn;
  void on_physics_step() override {
    // Calling an empty std::function throws, so this check lets a test end the push by setting fn
    // to null.
    if (fn) fn();
  }
};
}  // namespace

TEST_F(ContactTest, BouncinessCombinesByAverageAndKeepsTangentSpeed) {
  // The ball's own bounciness counts as 1 here, so a wall of 0 gives (0 + 1) / 2 = 0.5 and the
  // ball leaves at 6 of its 12 units a second.
  struct Case {
    float wall_bounce;
    float expected_ratio;   // outgoing over incoming normal speed
  } cases[] = {{1.0f, 1.0f}, {0.0f, 0.5f}, {0.5f, 0.75f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wall_bounce);
    Engine::reset();
    wall("wall", Vec3(5, 0, 0), Vec3(1, 4, 20), c.wall_bounce);
    Rigidbody& shell = ball("shell", Vec3(0, 0, 0));
    shell.set_velocity(Vec3(12, 0, 4));
    steps(40);
    const Vec3 v = shell.velocity();
    EXPECT_LT(v.x, 0) << "it bounced back";
    EXPECT_NEAR(-v.x / 12.0f, c.expected_ratio, 0.04f);
    EXPECT_NEAR(v.z, 4.0f, 0.12f) << "tangent speed kept";
    EXPECT_LT(shell.transform().position().x, 4.5f - 0.25f + 0.01f) << "never inside the wall";
  }
}

TEST_F(ContactTest, ShellOfBounciousnessOneKeepsBouncingBetweenWalls) {
  wall("left", Vec3(-4, 0, 0), Vec3(1, 4, 20), 1);
  wall("right", Vec3(4, 0, 0), Vec3(1, 4, 20), 1);
  Rigidbody& shell = ball("shell", Vec3(0, 0, 0));
  shell.set_velocity(Vec3(25, 0, 0));
  auto& rec = record(shell.game_object());
  steps(150);  // three seconds: about ten crossings
  // The centre has 6.5 units to run between the faces at -3.5 and 3.5, less a radius of 0.25 at
  // each end. Three seconds at 25 make 75 units, or about eleven hits, so 8 leaves some slack.
  EXPECT_GE(rec.contacts.size(), 8u);
  EXPECT_NEAR(std::abs(shell.velocity().x), 25.0f, 1.0f);
  EXPECT_LT(std::abs(shell.transform().position().x), 3.5f);
}

TEST_F(ContactTest, ContactBeganReachesBothObjectsOncePerContact) {
  auto& w = wall("wall", Vec3(2, 0, 0), Vec3(1, 2, 2));
  auto& wall_rec = record(w);
  Rigidbody& body = box_body("tank", Vec3(0, 0, 0));
  auto& body_rec = record(body.game_object());
  auto& hook = body.game_object().add_component<StepHook>();
  // Driven into the wall for a second, resting against it all along.
  hook.fn = [&] { body.add_force(Vec3(20, 0, 0)); };
  steps(50);
  // Fifty steps of steady pressure make one entry, since only the start of a touch is reported.
  ASSERT_EQ(body_rec.contacts.size(), 1u);
  ASSERT_EQ(wall_rec.contacts.size(), 1u);
  const Contact& c = body_rec.contacts[0];
  EXPECT_EQ(c.other, &w);
  EXPECT_EQ(c.collider, w.get_component<Collider>());
  EXPECT_EQ(c.rigidbody, nullptr);
  ASSERT_FALSE(c.points.empty());
  // One touch gives the two sides opposite normals: -x for the body left of the wall, +x in the
  // wall's own record below.
  EXPECT_LT(c.points[0].normal.x, -0.9f) << "normal points towards the receiver";
  EXPECT_NEAR(c.points[0].point.x, 1.5f, 0.05f);
  EXPECT_GT(c.relative_velocity.x, 0.0f);
  EXPECT_EQ(wall_rec.contacts[0].other, &body.game_object());
  EXPECT_EQ(wall_rec.contacts[0].rigidbody, &body);
  EXPECT_GT(wall_rec.contacts[0].points[0].normal.x, 0.9f);

  // Leaving and coming back is a new contact.
  hook.fn = nullptr;
  body.set_velocity(Vec3(0));
  body.transform().set_position(Vec3(-2, 0, 0));
  // These steps run with the body well clear of the wall, so the old touch is over before the next
  // approach begins.
  steps(5);
  body.set_velocity(Vec3(5, 0, 0));
  steps(60);
  EXPECT_EQ(body_rec.contacts.size(), 2u);
  EXPECT_EQ(wall_rec.contacts.size(), 2u);
}

TEST_F(ContactTest, TriggerEnteredOncePerEntryAndAgainAfterLeaving) {
  auto& zone = GameObject::create("zone");
  zone.add_component<BoxCollider>(Vec3(2)).set_is_trigger(true);
  auto& zone_rec = record(zone);
  Rigidbody& b = box_body("tank", Vec3(-5, 0, 0), Vec3(0.5f));
  b.set_is_kinematic(true);
  auto& tank_rec = record(b.game_object());
  for (int pass = 0; pass < 2; ++pass) {
    // The zone spans x from -1 to 1 and the tank is 0.5 wide, so they overlap while the tank's
    // centre is within 1.25. That holds from i = 19 (x = -1.2) to i = 31 (x = 1.2). The jump from
    // 5 back to -5 between passes touches nothing, which leaves one entry a pass.
    for (int i = 0; i <= 50; ++i) {
      b.transform().set_position(Vec3(-5 + 0.2f * i, 0, 0));  // through the zone and out
      steps();
    }
  }
  EXPECT_EQ(zone_rec.triggers.size(), 2u);
  EXPECT_EQ(tank_rec.triggers.size(), 2u);
  ASSERT_FALSE(zone_rec.triggers.empty());
  EXPECT_EQ(zone_rec.triggers[0], &b.game_object());
  EXPECT_EQ(tank_rec.triggers[0], &zone);
  EXPECT_TRUE(zone_rec.contacts.empty()) << "a trigger never reports contacts";
}

TEST_F(ContactTest, PairAlreadyOverlappingCountsWhenTheColliderAppears) {
  Rigidbody& b = box_body("tank", Vec3(0), Vec3(1));
  b.set_is_kinematic(true);
  auto& zone = GameObject::create("zone");
  zone.set_active(false);
  zone.add_component<SphereCollider>(2.0f).set_is_trigger(true);
  auto& rec = record(zone);
  steps(3);
  EXPECT_TRUE(rec.triggers.empty());
  // Neither object moves here: the zone's collider joining the world on top of the tank is enough
  // to count as an entry.
  zone.set_active(true);
  steps();
  EXPECT_EQ(rec.triggers.size(), 1u);
  zone.set_active(false);
  steps();
  zone.set_active(true);
  steps(3);
  EXPECT_EQ(rec.triggers.size(), 2u) << "deactivating ends the overlap";
}

TEST_F(ContactTest, ContactsNeedANonKinematicBodyTriggersAnyBody) {
  struct Case {
    const char* name;
    int a, b;          // 0 static collider, 1 kinematic body, 2 dynamic body
    bool trigger;
    bool reported;
  } cases[] = {
      {"static-kinematic", 0, 1, false, false}, {"kinematic-kinematic", 1, 1, false, false},
      {"kinematic-dynamic", 1, 2, false, true}, {"static-dynamic", 0, 2, false, true},
      {"dynamic-dynamic", 2, 2, false, true},   {"static trigger-kinematic", 0, 1, true, true},
      {"static trigger-static", 0, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::reset();
    auto make = [&](const char* n, int kind, Vec3 pos, bool trigger) -> GameObject& {
      auto& o = GameObject::create(n);
      o.transform().set_position(pos);
      o.add_component<BoxCollider>(Vec3(1)).set_is_trigger(trigger);
      if (kind > 0) {
        auto& body = o.add_component<Rigidbody>();
        body.set_use_gravity(false);
        body.set_is_kinematic(kind == 1);
      }
      return o;
    };
    auto& a = make("a", c.a, Vec3(0), c.trigger);
    // Unit boxes 0.8 apart overlap by 0.2 from the start, so only the kinds of the pair decide
    // what is reported.
    auto& b = make("b", c.b, Vec3(0.8f, 0, 0), false);
    auto& ra = record(a);
    auto& rb_ = record(b);
    steps(3);
    const size_t n = ra.contacts.size() + ra.triggers.size() + rb_.contacts.size() + rb_.triggers.size();
    // One report on each side makes 2, and a repeat in a later step would raise the sum and fail.
    EXPECT_EQ(n, c.reported ? 2u : 0u);
  }
}

TEST_F(ContactTest, OwnCollidersNeverTouchTheirBody) {
  Rigidbody& tank = box_body("tank", Vec3(0), Vec3(1));
  tank.set_is_kinematic(true);
  auto& beam = GameObject::create("beam", &tank.transform());
  beam.transform().set_local_position(Vec3(0, 0, 2));
  // Five long and centred at z = 2, the beam covers z from -0.5 to 4.5: the whole of its own tank,
  // and later the other box from 3 to 4.
  beam.add_component<BoxCollider>(Vec3(0.5f, 0.5f, 5)).set_is_trigger(true);
  auto& beam_rec = record(beam);
  auto& tank_rec = record(tank.game_object());
  steps(3);
  EXPECT_TRUE(beam_rec.triggers.empty()) << "the beam overlaps its own tank";
  EXPECT_EQ(beam.get_component<Collider>()->attached_rigidbody(), &tank);

  Rigidbody& other = box_body("other", Vec3(0, 0, 3.5f), Vec3(1));
  other.set_is_kinematic(true);
  steps();
  ASSERT_EQ(beam_rec.triggers.size(), 1u);
  EXPECT_EQ(beam_rec.triggers[0], &other.game_object());
  EXPECT_EQ(tank_rec.triggers.size(), 1u) << "the body's object hears its child's trigger too";

  // The beam rides on the tank as it moves.
  other.game_object().set_active(false);
  tank.transform().set_position(Vec3(10, 0, 0));
  steps();
  EXPECT_NEAR(beam.get_component<Collider>()->bounds().centre().x, 10.0f, 1e-3f);
}

TEST_F(ContactTest, CallbacksQueuedForADisabledColliderAreDropped) {
  // Two balls hit one wall in the same step; the first callback switches
  // the second ball's collider off, so its callbacks are not delivered.
  auto& w = wall("wall", Vec3(1, 0, 0), Vec3(1, 2, 10));
  Rigidbody& a = ball("a", Vec3(0.2f, 0, -2), 0.3f, 0);
  Rigidbody& b = ball("b", Vec3(0.2f, 0, 2), 0.3f, 0);
  struct Disabler : Component {
    Collider* target = nullptr;
    int seen = 0;
    void on_contact_began(const Contact&) override {
      ++seen;
      target->set_enabled(false);
    }
  };
  auto& wall_rec = record(w);
  auto& da = a.game_object().add_component<Disabler>();
  auto& db = b.game_object().add_component<Disabler>();
  // Each ball targets the other's collider, so the test holds whichever callback comes first.
  da.target = b.game_object().get_component<Collider>();
  db.target = a.game_object().get_component<Collider>();
  steps();
  EXPECT_EQ(da.seen + db.seen, 1);
  // The drop covers both ends of a pair: the wall hears only of the ball whose collider stayed on.
  EXPECT_EQ(wall_rec.contacts.size(), 1u);
}

TEST_F(ContactTest, AnObjectWaitingToBeDestroyedStillGetsItsCallbacks) {
  // A shell destroys itself on its first contact (as bullets do); the wall
  // it hit hears of the contact all the same.
  auto& w = wall("wall", Vec3(1, 0, 0), Vec3(1, 2, 10));
  Rigidbody& shell = ball("shell", Vec3(0.2f, 0, 0), 0.3f, 0);
  struct SelfDestruct : Component {
    // The counter lives in the test, because this component is gone with the shell by the time it
    // is checked.
    int* seen = nullptr;
    void on_contact_began(const Contact&) override {
      ++*seen;
      destroy(game_object());
    }
  };
  auto& wall_rec = record(w);
  int seen = 0;
  shell.game_object().add_component<SelfDestruct>().seen = &seen;
  steps();  // the step, then the frame's end takes the shell away
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(wall_rec.contacts.size(), 1u);
  EXPECT_EQ(GameObject::find("shell"), nullptr);
  // The ray falls at x = 0.2, clear of the wall that starts at 0.5, so only a shell left behind
  // could stop it.
  EXPECT_FALSE(Physics::raycast(Vec3(0.2f, 5, 0), Vec3(0, -1, 0))) << "and its collider left the world";
}

TEST_F(ContactTest, FastShellsBounceOffThinWallsInsteadOfPassingThrough) {
  // A step at these speeds is several times the shell's size and the wall's
  // thickness.
  for (float speed : {30.0f, 60.0f, 90.0f}) {
    SCOPED_TRACE(speed);
    Engine::reset();
    wall("thin", Vec3(3, 0, 0), Vec3(0.2f, 4, 20), 1);
    Rigidbody& shell = ball("shell", Vec3(0), 0.2f);
    shell.set_velocity(Vec3(speed, 0, 0));
    // At 90 a step covers 1.8 units, so bare steps would put the shell at 1.8 and then 3.6, clear
    // over a wall that spans 2.9 to 3.1. Only a check along the path between them finds the hit.
    steps(10);
    EXPECT_LT(shell.transform().position().x, 2.9f) << "it stays on its own side";
    EXPECT_NEAR(shell.velocity().x, -speed, 0.05f * speed);
  }
}
