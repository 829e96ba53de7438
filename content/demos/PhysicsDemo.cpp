// "physics-demo": the physics and navigation services at work in a small
// walled maze. Two tanks drive into each other, a shell bounces off the
// walls (its bounciness keeps its speed), and a computer tank finds its
// way round the walls on the navigation mesh baked when the scene starts.
// What happens goes to the event log, so a headless run shows it:
//   rebound-tanks --headless --scene physics-demo --frames 600 --events -
// In a window a debug overlay draws the colliders' boxes, the contacts and
// the navigation mesh (F3 hides it).
#include <cmath>
#include <string>

#include "content/Registry.h"
#include "content/demos/PhysicsDebugView.h"
#include "content/templates/TemplateParts.h"
#include "platform/core/EventLog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"

namespace content {

namespace {

using rb::Color;
using rb::GameObject;
using rb::Vec3;
namespace parts = templates::parts;

// Its look: a child drawing the mesh (the collider stays on the object).
void look(GameObject& o, std::shared_ptr<rb::Mesh> mesh, std::shared_ptr<rb::Material> mat) {
  parts::solid(o.transform(), "Look", std::move(mesh), std::move(mat), Vec3(0));
}

constexpr float kHalfX = 15, kHalfZ = 10;  // inner half sizes of the arena
const Vec3 kAgentStart{-12, 0, -7}, kAgentGoal{12, 0, 7};

rb::EventValue xyz(Vec3 v) {
  auto r = [](float f) { return std::round(f * 100) / 100; };
  return {r(v.x), r(v.y), r(v.z)};
}

GameObject& block(const std::string& name, Vec3 pos, Vec3 size, const std::shared_ptr<rb::Material>& mat) {
  GameObject& o = GameObject::create(name);
  o.transform().set_position(pos);
  o.add_component<rb::BoxCollider>(size);
  look(o, parts::box(size), mat);
  return o;
}

// Reports every contact its object begins.
struct ContactReporter : rb::Component {
  const char* event = "contact";
  void on_contact_began(const rb::Contact& c) override {
    rb::EventFields f{{"object", game_object().name()}, {"other", c.other->name()}};
    if (!c.points.empty()) f.push_back({"point", xyz(c.points[0].point)});
    if (auto* body = get_component<rb::Rigidbody>()) f.push_back({"speed", std::round(glm::length(body->velocity()) * 100) / 100});
    rb::EventLog::emit(event, f);
  }
};

// Bakes the mesh once everything is in place, sends the agent off and
// reports its progress.
struct NavDirector : rb::Component {
  rb::Ref<rb::NavMeshAgent> agent;
  float next_report = 0;
  bool arrived = false;

  void on_first_frame() override {
    rb::NavBakeSettings s;
    s.agent_radius = 0.6f;
    const bool ok = rb::NavMesh::bake(s);
    rb::EventLog::emit("nav_baked", {{"ok", ok}, {"triangles", rb::NavMesh::debug_triangles().size() / 3}});
    std::vector<Vec3> corners;
    if (rb::NavMesh::find_path(kAgentStart, kAgentGoal, corners)) {
      rb::EventList list;
      for (Vec3 c : corners) list.push_back(xyz(c));
      rb::EventLog::emit("nav_path", {{"corners", list}});
    }
    if (agent) agent->set_destination(kAgentGoal);
  }

  void on_frame() override {
    if (!agent || arrived || agent->path_pending()) return;
    const float left = agent->remaining_distance();
    if (left <= agent->stopping_distance() + 0.05f) {
      arrived = true;
      rb::EventLog::emit("agent_arrived", {{"position", xyz(agent->transform().position())}});
    } else if (rb::Time::time() >= next_report) {
      next_report = static_cast<float>(rb::Time::time()) + 1.0f;
      rb::EventLog::emit("agent_progress",
                         {{"position", xyz(agent->transform().position())}, {"remaining", std::round(left * 100) / 100}});
    }
  }
};

void build(rb::Scene&) {
  GameObject& cam_obj = GameObject::create("Main Camera");
  cam_obj.transform().set_position({0, 40, 0});
  cam_obj.transform().set_rotation(rb::euler(90, 0, 0));  // the long side across the screen
  cam_obj.set_tag("MainCamera");
  auto& cam = cam_obj.add_component<rb::Camera>();
  cam.orthographic = true;
  cam.orthographic_size = 11;
  cam.background = Color(0.16f, 0.2f, 0.26f);
  GameObject& sun = GameObject::create("Sun");
  sun.transform().set_rotation(rb::euler(50, 330, 0));
  sun.add_component<rb::Light>(rb::LightType::Directional);

  auto ground = rb::Material::make(Color(0.75f, 0.72f, 0.62f));
  auto wall = rb::Material::make(Color(0.55f, 0.6f, 0.68f));
  block("Ground", {0, -0.5f, 0}, {2 * kHalfX + 2, 1, 2 * kHalfZ + 2}, ground);
  // Walls as bouncy and as smooth as the shell, so it keeps its speed
  // (bounciness and friction combine by their average).
  auto wall_block = [&](Vec3 pos, Vec3 size) {
    GameObject& w = block("Wall", pos, size, wall);
    w.set_layer(rb::Layers::kWall);
    w.get_component<rb::Collider>()->set_bounciness(1);
    w.get_component<rb::Collider>()->set_friction(0);
  };
  wall_block({0, 1, -kHalfZ - 0.5f}, {2 * kHalfX + 2, 2, 1});
  wall_block({0, 1, kHalfZ + 0.5f}, {2 * kHalfX + 2, 2, 1});
  wall_block({-kHalfX - 0.5f, 1, 0}, {1, 2, 2 * kHalfZ});
  wall_block({kHalfX + 0.5f, 1, 0}, {1, 2, 2 * kHalfZ});
  // The maze: two long walls with gaps at opposite ends, and a few posts.
  wall_block({-4, 1, -2}, {1, 2, 16});
  wall_block({4, 1, 2}, {1, 2, 16});
  wall_block({-10, 1, 3}, {6, 2, 1});
  wall_block({10, 1, -3}, {6, 2, 1});

  // Two tanks on a collision course.
  auto paint = [](Color c) { return rb::Material::make(c); };
  for (int side = 0; side < 2; ++side) {
    GameObject& t = GameObject::create(side == 0 ? "Tank A" : "Tank B");
    t.set_layer(rb::Layers::kPlayers);
    // Just clear of the ground, and held at that height.
    t.transform().set_position({side == 0 ? -12.0f : -6.0f, 0.55f, -8});
    t.add_component<rb::BoxCollider>(Vec3(1.5f, 1, 1.5f));
    look(t, parts::box({1.5f, 1, 1.5f}, 0.1f), paint(side == 0 ? Color(0.9f, 0.3f, 0.2f) : Color(0.2f, 0.5f, 0.9f)));
    auto& b = t.add_component<rb::Rigidbody>();
    b.set_mass(5);
    b.set_drag(1);
    b.set_constraints(84);
    b.set_velocity({side == 0 ? 4.0f : -4.0f, 0, 0});
    t.add_component<ContactReporter>().event = "tank_contact";
  }

  // A shell that bounces through the maze.
  GameObject& shell = GameObject::create("Shell");
  shell.transform().set_position({8, 0.5f, -6});
  auto& sc = shell.add_component<rb::SphereCollider>(0.25f);
  sc.set_bounciness(1);
  sc.set_friction(0);
  look(shell, parts::sphere(0.25f), parts::glow(Color(1, 0.85f, 0.2f)));
  auto& sb = shell.add_component<rb::Rigidbody>();
  sb.set_use_gravity(false);
  sb.set_constraints(rb::RigidbodyConstraints::FreezePositionY);
  sb.set_velocity({9, 0, 7});
  shell.add_component<ContactReporter>().event = "shell_bounce";

  // The computer's tank and the director that sends it on its way.
  GameObject& ai = GameObject::create("AI Tank");
  ai.transform().set_position(kAgentStart + Vec3(0, 0.5f, 0));
  look(ai, parts::box({1.2f, 1, 1.6f}, 0.1f), paint(Color(0.3f, 0.75f, 0.35f)));
  auto& agent = ai.add_component<rb::NavMeshAgent>();
  agent.set_speed(5);
  agent.set_angular_speed(240);
  agent.set_stopping_distance(0.5f);
  GameObject& director = GameObject::create("Nav Director");
  director.add_component<NavDirector>().agent = &agent;
  GameObject::create("Physics Debug").add_component<PhysicsDebugView>();
}

}  // namespace

void register_physics_demo() { rb::SceneManager::register_scene("physics-demo", build); }

}  // namespace content
