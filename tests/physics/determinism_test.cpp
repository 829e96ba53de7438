// A fixed scripted run of the physics alone, pinned by a hash of every
// body's placement and velocity at its end. Any change to how steps are
// taken, to contact order or to the numbers (another compiler, the browser
// build) changes the hash; a deliberate change updates kPinned below, with
// the reason in the commit.
#include <cstdint>
#include <cstring>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/physics/Rigidbody.h"

using namespace rbtest;

namespace {

constexpr uint64_t kPinned = 6149248184907410322ull;

class Fnv {
 public:
  void add(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    for (int i = 0; i < 4; ++i) {
      h_ ^= (bits >> (8 * i)) & 0xffu;
      h_ *= 1099511628211ull;
    }
  }
  void add(rb::Vec3 v) { add(v.x), add(v.y), add(v.z); }
  void add(const rb::Quat& q) { add(q.x), add(q.y), add(q.z), add(q.w); }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 14695981039346656037ull;
};

class PhysicsDeterminism : public PhysicsTest {
 protected:
  std::vector<rb::Rigidbody*> bodies;

  // A walled floor with bouncing balls, tumbling boxes and a capsule, tanks
  // held level by axis locks, a kinematic pusher, and a blast half-way.
  void build() {
    wall("floor", rb::Vec3(0, -0.5f, 0), rb::Vec3(20, 1, 20), 0.2f);
    wall("north", rb::Vec3(0, 1, 10), rb::Vec3(20, 3, 1), 1);
    wall("south", rb::Vec3(0, 1, -10), rb::Vec3(20, 3, 1), 1);
    wall("east", rb::Vec3(10, 1, 0), rb::Vec3(1, 3, 20), 1);
    wall("west", rb::Vec3(-10, 1, 0), rb::Vec3(1, 3, 20), 1);
    wall("pillar", rb::Vec3(2, 1, 1), rb::Vec3(1.5f, 3, 1.5f), 1);
    const rb::Vec3 ball_velocity[] = {{7, 0, 3}, {-5, 0, 8}, {4, 0, -9}, {-8, 0, -2}, {6, 0, 6}, {-3, 0, 11}};
    for (int i = 0; i < 6; ++i) {
      rb::Rigidbody& b = ball("ball" + std::to_string(i), rb::Vec3(-6.0f + 2.2f * i, 0.3f, -4.0f + 1.3f * i), 0.25f);
      b.set_velocity(ball_velocity[i]);
      b.set_constraints(rb::RigidbodyConstraints::FreezePositionY);
      bodies.push_back(&b);
    }
    for (int i = 0; i < 3; ++i) {
      rb::Rigidbody& b = box_body("box" + std::to_string(i), rb::Vec3(-3.0f + 3.0f * i, 1.5f + i, 4), rb::Vec3(1), 1.5f);
      b.set_use_gravity(true);
      b.set_drag(0.5f);
      b.add_torque(rb::Vec3(0.5f * i, 1, -0.3f), rb::ForceMode::Impulse);
      b.add_force(rb::Vec3(2 - i, 0, -3), rb::ForceMode::Impulse);
      bodies.push_back(&b);
    }
    {
      auto& o = rb::GameObject::create("capsule");
      o.transform().set_position(rb::Vec3(-5, 2, 5));
      o.transform().set_euler_angles(rb::Vec3(0, 30, 80));
      o.add_component<rb::CapsuleCollider>(0.4f, 1.6f);
      auto& b = o.add_component<rb::Rigidbody>();
      b.set_velocity(rb::Vec3(3, 0, -2));
      bodies.push_back(&b);
    }
    for (int i = 0; i < 2; ++i) {
      rb::Rigidbody& b = box_body("tank" + std::to_string(i), rb::Vec3(-4.0f + 8.0f * i, 0.6f, -6), rb::Vec3(1.2f, 1, 1.6f), 2);
      b.set_drag(4);
      b.set_constraints(rb::RigidbodyConstraints::FreezePositionY | rb::RigidbodyConstraints::FreezeRotationX |
                        rb::RigidbodyConstraints::FreezeRotationZ);
      bodies.push_back(&b);
    }
    rb::Rigidbody& pusher = box_body("pusher", rb::Vec3(-8, 0.6f, 0), rb::Vec3(1, 1, 4));
    pusher.set_is_kinematic(true);
    bodies.push_back(&pusher);
  }

  // 400 steps of 0.02 s; the tanks drive by position moves, the pusher sweeps
  // across, and a blast goes off at step 200.
  uint64_t run() {
    build();
    rb::Rigidbody* tank0 = bodies[10];
    rb::Rigidbody* tank1 = bodies[11];
    rb::Rigidbody* pusher = bodies[12];
    for (int s = 0; s < 400; ++s) {
      const float t = 0.02f * static_cast<float>(s);
      tank0->move_position(tank0->position() + rb::Vec3(0.02f * 6, 0, 0.02f * 4));
      tank1->move_rotation(rb::euler(0, 90.0f * t, 0));
      tank1->move_position(tank1->position() + rb::Vec3(-0.02f * 5, 0, 0.02f * 5));
      pusher->move_position(rb::Vec3(-8 + 0.04f * static_cast<float>(s), 0.6f, 0));
      if (s == 200)
        for (rb::Rigidbody* b : bodies) b->add_explosion_force(60, rb::Vec3(0, 0, 0), 12, 0.5f);
      steps();
    }
    Fnv h;
    for (rb::Rigidbody* b : bodies) {
      h.add(b->transform().position());
      h.add(b->transform().rotation());
      h.add(b->velocity());
      h.add(b->angular_velocity());
    }
    return h.value();
  }
};

}  // namespace

TEST_F(PhysicsDeterminism, AFixedRunEndsWithThePinnedPlacements) {
  const uint64_t first = run();
  // Bodies really moved and touched: the run is worth pinning.
  EXPECT_GT(glm::length(bodies[0]->transform().position() - rb::Vec3(-6, 0.3f, -4)), 1.0f);
  EXPECT_EQ(first, kPinned) << "hash of this run: " << first;
}

TEST_F(PhysicsDeterminism, TheSameRunInAFreshWorldRepeatsBitForBit) {
  const uint64_t first = run();
  rb::Engine::reset();
  bodies.clear();
  EXPECT_EQ(run(), first);
}
