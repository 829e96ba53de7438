#include "platform/nav/AgentSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/nav/Geometry.h"
#include "platform/nav/NavMeshAgent.h"

namespace rb::nav {

namespace {

AgentSystem* g_system = nullptr;

// A move of the object smaller than this since the agent wrote it is
// rounding, not a push.
constexpr float kPushed = 1e-4f;

}  // namespace

AgentSystem::AgentSystem() : backend_(make_backend()) {}

AgentSystem& AgentSystem::get() {
  if (!g_system) {
    // Lives for the program, like every service; after physics (which
    // runs in the steps) and with the other per-frame services.
    g_system = new AgentSystem();
    Engine::add_service(g_system, -50);
  }
  return *g_system;
}

AgentSystem* AgentSystem::existing() { return g_system; }

bool AgentSystem::bake(const NavBakeSettings& s) {
  detach_all();
  std::string error;
  BuildInput in;
  collect_geometry(s, in);
  const bool ok = make_mesh(in, s, error);
  if (!ok) log::warn("navigation: the mesh could not be baked (", error, "); agents stand still");
  ++generation_;
  for (NavMeshAgent* a : agents_) attach(*a);
  return ok;
}

bool AgentSystem::make_mesh(const BuildInput& in, const NavBakeSettings& s, std::string& error) {
  const Bytes key = NavCache::key_of(in, s);
  Bytes kept;
  if (cache_.find(key, kept)) {
    if (backend_->load(kept, s, error)) {
      ++cache_hits_;
      return true;
    }
    log::info("navigation: the kept mesh is not sound (", error, "); baking the arena again");
    cache_.drop(key);
  }
  ++bakes_;
  if (!backend_->build(in, s, error)) return false;
  cache_.store(key, backend_->mesh_data());
  return true;
}

void AgentSystem::clear_mesh() {
  detach_all();
  backend_->clear();
  ++generation_;
}

void AgentSystem::detach_all() {
  for (NavMeshAgent* a : agents_) {
    if (a->handle_ >= 0) backend_->remove_agent(a->handle_);
    a->handle_ = -1;
    a->target_sent_ = false;
    a->path_valid_ = false;
    a->pending_ = false;
  }
}

void AgentSystem::add(NavMeshAgent& a) {
  if (std::find(agents_.begin(), agents_.end(), &a) == agents_.end()) agents_.push_back(&a);
  attach(a);
}

void AgentSystem::remove(NavMeshAgent& a) {
  if (a.handle_ >= 0) backend_->remove_agent(a.handle_);
  a.handle_ = -1;
  agents_.erase(std::remove(agents_.begin(), agents_.end(), &a), agents_.end());
}

void AgentSystem::attach(NavMeshAgent& a) {
  if (a.handle_ >= 0 || !backend_->has_mesh()) return;
  const Vec3 p = a.transform().position();
  AgentParams params;
  params.radius = a.radius_;
  params.max_speed = a.speed_;
  params.max_acceleration = a.acceleration_;
  a.handle_ = backend_->add_agent(p, params);
  a.last_written_ = p;
  a.target_sent_ = false;
}

void AgentSystem::send_params(NavMeshAgent& a) {
  if (a.handle_ < 0) return;
  AgentParams params;
  params.radius = a.radius_;
  params.max_acceleration = a.acceleration_;
  params.max_speed = a.moving() ? a.speed_ : 0.0f;
  backend_->set_params(a.handle_, params);
}

void AgentSystem::before_update(NavMeshAgent& a) {
  // Physics may have pushed the object since the agent last moved it.
  const Vec3 p = a.transform().position();
  const Vec3 d = p - a.last_written_;
  if (std::abs(d.x) > kPushed || std::abs(d.z) > kPushed) backend_->place(a.handle_, p);
  if (a.has_destination_ && !a.target_sent_) {
    a.target_sent_ = true;
    if (!backend_->set_target(a.handle_, a.destination_)) {
      log::warn("navigation: no mesh near the destination of '", a.game_object().name(), "'; it stands still");
      a.has_destination_ = false;
      a.path_valid_ = false;
    } else {
      // Off the mesh: it heads for the nearest point it can reach. Said once
      // until it is given a destination on the mesh again (the computer's
      // tanks set theirs every frame).
      Vec3 on;
      const bool off = !backend_->nearest_point(a.destination_, Vec3(0.5f, 2.0f, 0.5f), on);
      if (off && !a.warned_off_mesh_)
        log::warn("navigation: the destination of '", a.game_object().name(), "' is off the mesh; heading for the ",
                  "nearest point it can reach");
      a.warned_off_mesh_ = off;
    }
  }
  send_params(a);
  if (!a.moving()) backend_->halt(a.handle_);
}

void AgentSystem::after_update(NavMeshAgent& a, float dt) {
  const AgentState st = backend_->state(a.handle_);
  a.pending_ = st.pending;
  a.path_valid_ = st.has_path;
  a.remaining_ = st.remaining;
  const bool moving = a.moving();
  a.velocity_ = moving ? st.velocity : Vec3(0);
  Transform& t = a.transform();
  // Height stays the object's own (physics holds tanks at theirs); the agent
  // moves it over the ground.
  const Vec3 was = t.position();
  const Vec3 now(st.position.x, was.y, st.position.z);
  if (now != was) t.set_position(now);
  a.last_written_ = now;
  // Turn only while following a path: a turn on the spot made by someone
  // else is not undone.
  const Vec2 v(a.velocity_.x, a.velocity_.z);
  if (moving && glm::length(v) > 0.05f && dt > 0) {
    const Quat target = angle_axis(std::atan2(v.x, v.y) * kRad2Deg, kVecUp);
    t.set_rotation(rotate_towards(t.rotation(), target, a.angular_speed_ * dt));
  }
}

void AgentSystem::animate(float dt, float) {
  if (!backend_->has_mesh() || agents_.empty() || dt <= 0) return;
  // A copy: nothing here should change the list, but a log line must not
  // be able to break the walk.
  std::vector<NavMeshAgent*> agents = agents_;
  for (NavMeshAgent* a : agents) {
    if (a->handle_ < 0) attach(*a);
    if (a->handle_ >= 0) before_update(*a);
  }
  backend_->update(dt);
  for (NavMeshAgent* a : agents)
    if (a->handle_ >= 0) after_update(*a, dt);
}

void AgentSystem::reset() {
  detach_all();
  agents_.clear();
  backend_->clear();
  ++generation_;
}

}  // namespace rb::nav
