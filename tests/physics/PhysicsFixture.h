/*
 * Each builder names and places an object before adding its parts, then returns what a test goes
 * on to adjust: the object for a wall, the Rigidbody for a ball or box. Walls get no Rigidbody.
 * Both kinds of body start without gravity, so a test that needs it must turn it on.
 */
#pragma once
// Small scenes for the physics tests: walls, balls and boxes, a recorder of
// callbacks, and a stepper that runs exactly one physics step per frame.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "support/EngineFixture.h"

namespace rbtest {

// Keeps callbacks in order of arrival and never clears them, so counts run over the whole test.
// The trigger pointers are not owned and hold only while those objects live.
struct Recorder : rb::Component {
  std::vector<rb::Contact> contacts;
  std::vector<rb::GameObject*> triggers;   // the other collider's object
  void on_contact_began(const rb::Contact& c) override { contacts.push_back(c); }
  void on_trigger_entered(rb::Collider& c) override { triggers.push_back(&c.game_object()); }
};

class PhysicsTest : public EngineTest {
 protected:
  // One 0.02 s physics step per frame.
  static void steps(int n = 1) { step(n, rb::Time::kFixedStep); }

  static rb::GameObject& wall(const std::string& name, rb::Vec3 pos, rb::Vec3 size, float bounce = 0) {
    auto& o = rb::GameObject::create(name);
    o.transform().set_position(pos);
    o.set_layer(rb::Layers::kWall);
    auto& c = o.add_component<rb::BoxCollider>(size);
    c.set_bounciness(bounce);
    c.set_friction(0);
    return o;
  }

  // Full bounce by default, with no friction or spin damping, so rebounds are simple to predict.
  static rb::Rigidbody& ball(const std::string& name, rb::Vec3 pos, float radius = 0.25f, float bounce = 1) {
    auto& o = rb::GameObject::create(name);
    o.transform().set_position(pos);
    auto& c = o.add_component<rb::SphereCollider>(radius);
    c.set_bounciness(bounce);
    c.set_friction(0);
    auto& b = o.add_component<rb::Rigidbody>();
    b.set_use_gravity(false);
    b.set_angular_drag(0);
    return b;
  }

  // Unlike ball(), leaves the collider's friction and bounce at their defaults.
  static rb::Rigidbody& box_body(const std::string& name, rb::Vec3 pos, rb::Vec3 size = rb::Vec3(1),
                                 float mass = 1) {
    auto& o = rb::GameObject::create(name);
    o.transform().set_position(pos);
    o.add_component<rb::BoxCollider>(size);
    auto& b = o.add_component<rb::Rigidbody>();
    b.set_mass(mass);
    b.set_use_gravity(false);
    return b;
  }

  // Call it before the steps whose callbacks are wanted; earlier ones are not recorded.
  static Recorder& record(rb::GameObject& o) { return o.add_component<Recorder>(); }
};

}  // namespace rbtest
