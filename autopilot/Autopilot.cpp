#include "autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "controls/Joystick.h"
#include "controls/mobile_controller.h"
#include "controls/press_controller.h"
#include "match/GameManager.h"
#include "match/TankManager.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "tank/TankHealth.h"
#include "tank/TankMovement.h"
#include "tank/TankShooting.h"

namespace {

std::optional<uint64_t> g_own_seed;

constexpr float kTiny = 0.001f;  // stands in for zero on a stick axis

rb::Vec3 flat(rb::Vec3 v) { return {v.x, 0, v.z}; }

bool belongs_to(const rb::GameObject* hit, const rb::GameObject& tank) {
  for (const rb::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    if (&t->game_object() == &tank) return true;
  return false;
}

// The tank's solid size: its non-trigger colliders, or a plain guess.
rb::WorldBox tank_bounds(const rb::GameObject& tank) {
  const rb::Vec3 p = tank.transform().position();
  rb::WorldBox b{p + rb::Vec3(-1, 0, -1), p + rb::Vec3(1, 2, 1)};
  bool first = true;
  for (rb::Collider* c : tank.get_components_in_children<rb::Collider>()) {
    if (c->is_trigger() || !c->in_world()) continue;
    const rb::WorldBox cb = c->bounds();
    if (first) b = cb, first = false;
    b.min = glm::min(b.min, cb.min);
    b.max = glm::max(b.max, cb.max);
  }
  return b;
}

// Where this tank's shells start, and the way they go.
void gun_of(const rb::GameObject& tank, rb::Vec3& origin, rb::Vec3& direction) {
  const rb::Transform& body = tank.transform();
  origin = body.position() + rb::Vec3(0, 0.5f, 0);
  direction = body.forward();
  if (auto* gun = tank.get_component<Complete::TankShooting>(); gun && gun->m_FireTransform) {
    origin = gun->m_FireTransform->position();
    direction = gun->m_FireTransform->forward();
  }
  direction = flat(direction);
  const float len = glm::length(direction);
  direction = len > 1e-6f ? direction / len : rb::Vec3(0, 0, 1);
}

// The first solid thing along a shell's path. Loose things that fly about
// (other shells) are looked past: they will have moved on.
bool cast_shell(rb::Vec3 origin, float radius, rb::Vec3 dir, float range, rb::RaycastHit& hit) {
  float travelled = 0;
  for (int skips = 0; skips < 4; ++skips) {
    if (!rb::Physics::sphere_cast(origin, radius, dir, hit, range - travelled, rb::Layers::kAll,
                                  rb::QueryTriggers::Ignore))
      return false;
    const rb::Rigidbody* body = hit.rigidbody;
    const bool loose = body && !body->is_kinematic() && body->game_object().layer() != rb::Layers::kPlayers;
    if (!loose) {
      hit.distance += travelled;
      return true;
    }
    // Start again just inside it; a cast ignores what it starts in.
    const float step = hit.distance + 0.01f;
    origin += dir * step;
    travelled += step;
    if (travelled >= range) return false;
  }
  return false;
}

}  // namespace

rb::Vec2 Autopilot::stick_for_heading(float yaw) {
  yaw = std::fmod(yaw, 360.0f);
  if (yaw < 0) yaw += 360.0f;
  // Pushed up, the stick heads between 180 and 360 degrees as 270 + 90 h;
  // pulled down, between 0 and 180 as 90 - 90 h.
  float h, v_sign;
  if (yaw >= 180.0f) {
    h = (yaw - 270.0f) / 90.0f;
    v_sign = 1;
  } else {
    h = (90.0f - yaw) / 90.0f;
    v_sign = -1;
  }
  h = std::clamp(h, -1.0f, 1.0f);
  if (std::fabs(h) < kTiny) h = h < 0 ? -kTiny : kTiny;
  float v = std::sqrt(std::max(0.0f, 1.0f - h * h));
  v = v_sign * std::max(v, kTiny);
  rb::Vec2 s(h, v);
  const float len = glm::length(s);
  if (len > 1.0f) s /= len;
  return s;
}

float Autopilot::heading_of(rb::Vec3 d) {
  float a = std::atan2(d.x, d.z) * rb::kRad2Deg;
  if (a < 0) a += 360.0f;
  return a >= 360.0f ? 0.0f : a;
}

rb::GameObject* Autopilot::own_tank() const {
  if (tank) return tank.get();
  const auto& gm = Complete::GameManager::manager;
  if (!gm) return nullptr;
  for (const auto& rec : gm->m_Tanks)
    if (rec && rec->m_PlayerNumber == player_number && rec->m_Instance) return rec->m_Instance.get();
  return nullptr;
}

rb::GameObject* Autopilot::enemy(const rb::GameObject& me) const {
  if (target) return target.get();
  const auto& gm = Complete::GameManager::manager;
  if (!gm) return nullptr;
  rb::GameObject* best = nullptr;
  float best_d = 1e30f;
  const rb::Vec3 p = me.transform().position();
  for (const auto& rec : gm->m_Tanks) {
    rb::GameObject* o = rec ? rec->m_Instance.get() : nullptr;
    if (!o || o == &me || !o->active_in_hierarchy()) continue;
    const float d = glm::length(o->transform().position() - p);
    if (d < best_d) best_d = d, best = o;
  }
  return best;
}

Joystick* Autopilot::stick() const {
  if (joystick) return joystick.get();
  if (!mobile_controller::mc) return nullptr;
  return mobile_controller::mc->of_player(player_number).joy.get();
}

press_controller* Autopilot::button() const {
  if (fire_button) return fire_button.get();
  if (!mobile_controller::mc) return nullptr;
  const auto& bt = mobile_controller::mc->of_player(player_number).fire_bt;
  return bt ? bt->get_component<press_controller>() : nullptr;
}

void Autopilot::claim_controls() {
  if (Joystick* j = stick()) j->computer_only = true;
  if (press_controller* b = button()) b->computer_only = true;
}

void Autopilot::hold(std::optional<rb::Vec2> value) {
  holding_ = value.has_value();
  // Reversed controls: once it has noticed, it pushes the other way, as a
  // person learns to.
  if (value && drunk_clock_ > drunk_reaction) *value = -*value;
  if (Joystick* j = stick()) j->hold(value);
}

void Autopilot::press(bool on) {
  firing_ = on;
  press_controller* b = button();
  if (!b) return;
  // Only undo a press it made itself.
  if (on) b->pressed = true;
  else if (pressing_) b->pressed = false;
  pressing_ = on;
}

void Autopilot::let_go() {
  if (holding_) hold(std::nullopt);
  if (pressing_) press(false);
  firing_ = line_open_ = false;
  line_clock_ = 0;
  sees_target_ = false;
}

void Autopilot::steer(float heading, float wanted) {
  const float err = rb::delta_angle(heading, wanted);
  // The tank closes a fixed share of the gap to the stick's heading each
  // frame and always drives while it turns, so pointing past the wanted
  // heading makes tighter turns.
  const float push = std::clamp(err * steer_gain, -170.0f, 170.0f);
  hold(stick_for_heading(heading + push));
}

void Autopilot::refresh_map(const rb::GameObject& me, const rb::GameObject* foe) {
  const rb::WorldBox b = tank_bounds(me);
  AutopilotMap::Settings s;
  const rb::Vec3 size = b.size();
  s.clearance = std::clamp(0.5f * std::max(size.x, size.z), 0.5f, 1.5f);
  s.low_y = b.min.y + 0.1f;
  s.high_y = std::max(b.max.y, s.low_y + 0.5f);
  std::vector<rb::Vec3> keep{me.transform().position()};
  if (foe) keep.push_back(foe->transform().position());
  const uint32_t before = map_.version();
  map_.build(s, keep, me.layer());
  if (map_.version() != before) plan_clock_ = 0;  // walls moved: plan again now
}

rb::Vec3 Autopilot::next_waypoint(rb::Vec3 from) {
  // Progress along the path: the closest point, then the furthest one after
  // it that can be reached in a straight line.
  size_t closest = 0;
  float best = 1e30f;
  for (size_t i = 0; i < path_.size(); ++i) {
    const float d = glm::length(flat(path_[i] - from));
    if (d < best) best = d, closest = i;
  }
  size_t pick = closest;
  const size_t last = std::min(path_.size() - 1, closest + 40);
  for (size_t i = last; i > closest; --i)
    if (map_.clear_line(from, path_[i])) {
      pick = i;
      break;
    }
  if (pick == closest && closest + 1 < path_.size()) pick = closest + 1;
  return path_[pick];
}

bool Autopilot::can_see(const rb::GameObject& me, const rb::GameObject& foe) const {
  rb::Vec3 origin, forward;
  gun_of(me, origin, forward);
  // From above the tank's centre at the gun's height, so the turn does not change what it sees.
  origin = rb::Vec3(me.transform().position().x, origin.y, me.transform().position().z);
  rb::Vec3 to = foe.transform().position();
  to.y = origin.y;
  const rb::Vec3 d = to - origin;
  const float dist = glm::length(d);
  if (dist < 1e-4f) return true;
  rb::RaycastHit hit;
  if (!cast_shell(origin, shot_radius, d / dist, dist + 2.0f, hit)) return false;
  return belongs_to(hit.body_object(), foe);
}

bool Autopilot::shot_would_hit(const rb::GameObject& me, const rb::GameObject& foe) const {
  return shot_would_hit(me, foe, bounces, shot_range);
}

bool Autopilot::shot_would_hit(const rb::GameObject& me, const rb::GameObject& foe, int max_bounces,
                               float range) const {
  rb::Vec3 origin, dir;
  gun_of(me, origin, dir);
  if (aim_error_now_ != 0) {
    const float a = glm::radians(aim_error_now_);
    dir = rb::Vec3(dir.x * std::cos(a) + dir.z * std::sin(a), dir.y, -dir.x * std::sin(a) + dir.z * std::cos(a));
  }
  // From the tank's centre rather than the muzzle: a target pressed against
  // the muzzle is still in the line, and the own hull does not count.
  const rb::Vec3 centre = me.transform().position();
  float left = range + glm::length(flat(origin - centre));
  origin = rb::Vec3(centre.x, origin.y, centre.z);
  for (int leg = 0; leg <= max_bounces && left > 0; ++leg) {
    rb::RaycastHit hit;
    if (!cast_shell(origin, shot_radius, dir, left, hit)) return false;
    const rb::GameObject* obj = hit.body_object();
    if (belongs_to(obj, foe)) return true;
    if (belongs_to(obj, me)) return false;  // its own shell would come back at it
    // Only walls send a shell on; anything else ends or swallows it.
    if (!hit.collider || hit.collider->game_object().layer() != rb::Layers::kWall) return false;
    rb::Vec3 n = flat(hit.normal);
    const float nl = glm::length(n);
    if (nl < 1e-4f) return false;
    n /= nl;
    origin += dir * hit.distance;
    dir = flat(dir - 2.0f * glm::dot(dir, n) * n);
    const float dl = glm::length(dir);
    if (dl < 1e-4f) return false;
    dir /= dl;
    left -= hit.distance;
  }
  return false;
}

void Autopilot::watch_progress(rb::Vec3 position, float heading, bool driving, float dt) {
  if (!driving) {
    stuck_clock_ = 0;
    stuck_from_ = position;
    return;
  }
  stuck_clock_ += dt;
  if (stuck_clock_ < stuck_window) return;
  if (glm::length(flat(position - stuck_from_)) < stuck_distance) {
    // Pressed against something: back off, then try another way out.
    reverse_left_ = reverse_time;
    detour_left_ = detour_time;
    detour_heading_ = heading + random_between(-120.0f, 120.0f);
    plan_clock_ = 0;
  }
  stuck_clock_ = 0;
  stuck_from_ = position;
}

void Autopilot::on_frame() {
  if (sole_driver) claim_controls();
  rb::GameObject* me = own_tank();
  const auto* drive = me ? me->get_component<Complete::TankMovement>() : nullptr;
  if (!me || !me->active_in_hierarchy() || (drive && !drive->enabled())) {
    stand_down(me);
    return;
  }
  rb::GameObject* foe = enemy(*me);
  if (foe && !foe->active_in_hierarchy()) foe = nullptr;
  const float dt = rb::Time::delta_time();
  drunk_clock_ = drive && drive->drunk_mode ? drunk_clock_ + dt : 0.0f;
  const rb::Vec3 pos = me->transform().position();
  const float heading = heading_of(me->transform().forward());

  map_clock_ -= dt;
  if (map_clock_ <= 0 || map_.empty()) {
    refresh_map(*me, foe);
    map_clock_ = map_interval;
  }
  look_and_fire(*me, foe, dt);
  const bool driving = choose_move(*me, pos, heading, foe, dt);
  watch_progress(pos, heading, driving, dt);
  log_state(pos, heading, dt);
}

// Between rounds, or out of the round: hands off.
void Autopilot::stand_down(const rb::GameObject* me) {
  let_go();
  drunk_clock_ = 0;
  // The arena may change before it drives again: look at the walls afresh then.
  map_clock_ = plan_clock_ = 0;
  path_.clear();
  watch_progress(me ? me->transform().position() : rb::Vec3(0), 0, false, 0);
  reverse_left_ = detour_left_ = 0;
}

// Casts are the costly part: none for the fire line while the gun cools
// down (the button does nothing then), and a fresh look only now and then.
void Autopilot::look_and_fire(const rb::GameObject& me, const rb::GameObject* foe, float dt) {
  const auto* gun = me.get_component<Complete::TankShooting>();
  const bool cooling = gun && gun->m_Fired;
  if (cooling && !was_cooling_) {
    aim_offset_ = random_between(-aim_spread, aim_spread);
    // Drawn only when asked for, so a full-strength run keeps its sequence.
    if (aim_error > 0) aim_error_now_ = random_between(-aim_error, aim_error);
  }
  was_cooling_ = cooling;
  if (!foe) {
    line_open_ = false;
    line_clock_ = 0;
    press(false);
  } else if (!cooling) {
    // Like a person, it takes a moment to react once the line is there.
    line_open_ = fire_line(me, *foe);
    line_clock_ = line_open_ ? line_clock_ + dt : 0.0f;
    press(line_open_ && line_clock_ >= reaction_time);
  }
  sight_clock_ -= dt;
  if (!foe) {
    sees_target_ = false;
  } else if (line_open_) {
    sees_target_ = true;
  } else if (sight_clock_ <= 0) {
    sees_target_ = can_see(me, *foe);
    sight_clock_ = sight_interval;
  }
}

// Backing off, a detour, facing the target it sees, following the path to
// one it does not, or waiting. True while it drives.
bool Autopilot::choose_move(const rb::GameObject& me, rb::Vec3 pos, float heading, rb::GameObject* foe, float dt) {
  if (reverse_left_ > 0) {
    reverse_left_ -= dt;
    hold(rb::Vec2(0, -1));  // straight down: backs up, keeping the heading
    return false;
  }
  if (detour_left_ > 0) {
    detour_left_ -= dt;
    steer(heading, detour_heading_);
    return true;
  }
  // Heading for a power-up; a clear shot at the target comes first.
  if (!(foe && line_open_) && chase_bonus(me, foe, pos, heading, dt)) return true;
  if (foe && sees_target_) return face_target(pos, heading, *foe, dt);
  if (foe) {
    plan_clock_ -= dt;
    if (plan_clock_ <= 0) {
      path_ = map_.find_path(pos, foe->transform().position());
      plan_clock_ = replan_interval;
    }
    const rb::Vec3 goal = path_.size() >= 2 ? next_waypoint(pos) : foe->transform().position();
    steer(heading, heading_of(goal - pos));
    return true;
  }
  hold(rb::Vec2(0));  // nobody to hunt
  return false;
}

// It aims a little to one side of the target's centre, a new side after
// every shot, so two autopilots facing each other do not fire down the
// very same line and knock each other's shells away for ever.
bool Autopilot::face_target(rb::Vec3 pos, float heading, rb::GameObject& foe, float dt) {
  rb::Vec3 to = foe.transform().position() - pos;
  const float dist = glm::length(flat(to));
  if (dist > 1e-3f) to += rb::Vec3(-to.z, 0, to.x) / dist * aim_offset_;
  const float wanted = heading_of(to);
  // Standing still needs the barrel's own line to reach the target (it may
  // graze a wall's end on the way); otherwise it keeps turning.
  const bool aimed = line_open_ && std::fabs(rb::delta_angle(heading, wanted)) <= aim_tolerance;
  // A frozen target cannot dodge or shoot back: it closes in first.
  const bool close_in = frozen(foe) && dist > close_in_distance;
  if (!aimed || dist > shot_range * 0.8f || close_in) {
    steer(heading, wanted);
    return true;
  }
  hold(rb::Vec2(0));  // stand and shoot
  // Shells that meet head-on knock each other away: two tanks can shoot
  // at each other for ever. When its shots stop hurting, it moves aside.
  const auto* life = foe.get_component<Complete::TankHealth>();
  const float health = life ? life->m_CurrentHealth : 0.0f;
  if (&foe != standoff_with_.get() || health < standoff_health_) {
    standoff_with_ = &foe;
    standoff_clock_ = 0;
  }
  standoff_health_ = health;
  standoff_clock_ += dt;
  if (standoff_clock_ > standoff_time) {
    standoff_clock_ = 0;
    detour_left_ = detour_time;
    detour_heading_ = wanted + (random_between(0, 1) < 0.5f ? -90.0f : 90.0f);
  }
  return false;
}

void Autopilot::log_state(rb::Vec3 pos, float heading, float dt) {
  debug_clock_ -= dt;
  if (debug_clock_ > 0 || !rb::log::enabled(rb::LogLevel::Debug)) return;
  debug_clock_ = 1;
  rb::log::debug("autopilot ", player_number, ": at (", pos.x, ", ", pos.z, ") heading ", heading,
                 sees_target_ ? ", sees" : "", firing_ ? ", fires" : "", reverse_left_ > 0 ? ", backs off" : "",
                 ", path ", path_.size(), " points, map ", map_.empty() ? "empty" : "ready");
}

void Autopilot::use_own_random(std::optional<uint64_t> seed) { g_own_seed = seed; }

float Autopilot::random_between(float a, float b) {
  if (!random_chosen_) {
    random_chosen_ = true;
    if (g_own_seed) {
      const uint64_t s = *g_own_seed ^ (0x9e3779b97f4a7c15ull * static_cast<uint64_t>(player_number));
      own_random_.emplace(static_cast<std::mt19937::result_type>(s ^ (s >> 32)));
    }
  }
  if (!own_random_) return rb::Random::range_float(a, b);
  // The same scale as the match's generator, from bits alone, so every
  // platform draws the same numbers.
  return a + (b - a) * static_cast<float>((*own_random_)() / 4294967295.0);
}
