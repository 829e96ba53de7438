/*
 * Simulates particles on the CPU. A service registered at start-up calls simulate() on each active
 * system; that ages and moves the living particles first, then advances the emission cycle and
 * lets spawn() add new ones, so a newborn first moves on the next call. play() starts a cycle or
 * resumes a paused one, and playing_ falls once emission has ended and the last particle is gone.
 * Random state lives outside the class, in a map keyed by the system's address.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderRegistry.h"

namespace rb {

namespace {

// Effects draw from their own generators so that how many particles a frame
// shows never shifts the game's random sequence; seeded in creation order,
// so a seeded run still repeats exactly.
uint64_t g_seed_counter = 0;

struct SplitMix {
  uint64_t s;
  uint64_t next() {
    uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uses the top 24 bits, which a float holds exactly, so the result stays below 1.
  float unit() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }
  float range(MinMax m) { return m.min + (m.max - m.min) * unit(); }
};

std::unordered_map<const ParticleSystem*, SplitMix>& generators() {
  static auto* g = new std::unordered_map<const ParticleSystem*, SplitMix>();
  return *g;
}

class ParticleService : public Service {
 public:
  void animate(float dt, float) override {
    auto& all = RenderRegistry<ParticleSystem>::all();
    // Index loop: a system may make or destroy others only through the
    // frame loop's deferred paths, but stay safe if the list grows.
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i]->is_active_and_enabled()) all[i]->simulate(dt);
  }
  void reset() override { g_seed_counter = 0; }
};

ParticleService& service() {
  static auto* s = [] {
    auto* p = new ParticleService();
    Engine::add_service(p, 50);
    return p;
  }();
  return *s;
}
// Registered at start-up rather than on the first system, which may be made
// inside another service's hook.
[[maybe_unused]] const bool g_registered = (service(), true);

Color mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

ParticleSystem::ParticleSystem() {
  RenderRegistry<ParticleSystem>::add(this);
  generators()[this] = SplitMix{++g_seed_counter * 0x2545F4914F6CDD1Dull};
}

ParticleSystem::~ParticleSystem() {
  RenderRegistry<ParticleSystem>::remove(this);
  generators().erase(this);
}

void ParticleSystem::on_enabled() {
  if (play_on_awake) play();
}

void ParticleSystem::on_disabled() {
  stop(true);
  playing_ = false;
}

void ParticleSystem::play() {
  if (paused_) {
    paused_ = false;
    return;
  }
  if (playing_ && emitting_) return;  // already running: no restart
  // simulate() walks the bursts with one forward index, so they must be in time order. Bursts
  // changed during a run are not sorted until the next full start.
  std::stable_sort(bursts.begin(), bursts.end(),
                   [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
  playing_ = emitting_ = true;
  cycle_time_ = 0;
  delay_left_ = std::max(0.0f, start_delay);
  emit_carry_ = 0;
  next_burst_ = 0;
  have_last_pos_ = false;
}

void ParticleSystem::stop(bool clear_all) {
  emitting_ = false;
  paused_ = false;
  if (clear_all) clear();
  if (particles_.empty()) playing_ = false;
}

void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::pause() {
  if (playing_) paused_ = true;
}

void ParticleSystem::emit(int count) {
  if (count > 0) spawn(count, 0);
}

void ParticleSystem::spawn(int count, float spread_dt) {
  SplitMix& rng = generators()[this];
  // Particles beyond the cap are dropped, not postponed: with 990 of 1000 alive, a request for 25
  // makes 10.
  const int room = std::max(0, max_particles - particle_count());
  count = std::min(count, room);
  if (count <= 0) return;
  const Transform& t = transform();
  const bool world = simulation_space == SimulationSpace::World;
  const Vec3 here = t.position();
  const Vec3 from = world && have_last_pos_ ? last_emitter_pos_ : here;
  const Quat rot = t.rotation();
  for (int i = 0; i < count; ++i) {
    // Direction and start point in the emitter's own space (+y is the jet).
    Vec3 dir;
    if (shape == EmitShape::Cone) {
      const float half = std::clamp(shape_angle, 0.0f, 90.0f) * kDeg2Rad;
      // Drawing the cosine evenly spreads directions evenly over the cone's cap; drawing the angle
      // would crowd them near the axis. A half-angle of 60 degrees and a draw of 0.5 give cos_a =
      // 0.75, about 41 degrees.
      const float cos_a = 1 - rng.unit() * (1 - std::cos(half));
      const float sin_a = std::sqrt(std::max(0.0f, 1 - cos_a * cos_a));
      const float phi = rng.unit() * 2 * kPi;
      dir = {sin_a * std::cos(phi), cos_a, sin_a * std::sin(phi)};
    } else {
      const float z = rng.unit() * 2 - 1;
      const float r = std::sqrt(std::max(0.0f, 1 - z * z));
      const float phi = rng.unit() * 2 * kPi;
      dir = {r * std::cos(phi), z, r * std::sin(phi)};
      if (shape == EmitShape::Hemisphere) dir.y = std::abs(dir.y);
    }
    Vec3 start{0};
    if (shape == EmitShape::Cone) {
      // The square root keeps the disc evenly filled: a quarter of the draws land within half the
      // radius.
      const float rr = shape_radius * std::sqrt(rng.unit());
      const float phi = rng.unit() * 2 * kPi;
      start = {rr * std::cos(phi), 0, rr * std::sin(phi)};
    } else {
      start = dir * (shape_radius * rng.unit());
    }
    Particle p;
    const float speed = rng.range(start_speed);
    if (world) {
      // Steady emission scatters births along the emitter's path since the last call, so a fast
      // mover leaves no clumps. Bursts and emit() pass 0 and start at the current place.
      const float k = spread_dt > 0 ? rng.unit() : 1.0f;
      p.position = from + (here - from) * k + rot * start;
      p.velocity = rot * dir * speed;
    } else {
      p.position = start;
      p.velocity = dir * speed;
    }
    // The floor keeps lifetime from being zero when current_color() and current_size() divide by
    // it.
    p.lifetime = std::max(0.01f, rng.range(start_lifetime));
    p.size = std::max(0.0f, rng.range(start_size));
    p.rotation = rng.range(start_rotation);
    p.spin = rng.range(angular_velocity);
    p.color = random_between_colors ? color_lerp(start_color, start_color_b, rng.unit()) : start_color;
    particles_.push_back(p);
  }
}

void ParticleSystem::simulate(float dt) {
  // The negated test also turns away NaN. An infinite dt would never be used up by the emission
  // loop of a looping system.
  if (paused_ || !(dt > 0) || !std::isfinite(dt)) return;
  // Age and move what is alive.
  const bool world = simulation_space == SimulationSpace::World;
  Vec3 gravity(0, -9.81f * gravity_modifier, 0);
  // Local velocities are in the object's frame, so world-down gravity is rotated into it.
  if (!world) gravity = glm::inverse(transform().rotation()) * gravity;
  // Drag 2 with dt 0.1 keeps 0.8 of the velocity; the clamp stops a large drag from reversing it.
  const float keep = std::clamp(1 - drag * dt, 0.0f, 1.0f);
  // Survivors are moved down in place and in order; out never overtakes i, so no unread particle
  // is overwritten.
  size_t out = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
    particles_[out++] = p;
  }
  particles_.resize(out);

  if (emitting_) {
    float left = dt;
    if (delay_left_ > 0) {
      const float used = std::min(delay_left_, left);
      delay_left_ -= used;
      left -= used;
    }
    const float length = std::max(duration, 0.01f);
    while (left > 0 && emitting_) {
      // Splits dt at the cycle's end so that each cycle gets its bursts: with duration 1,
      // cycle_time_ 0.9 and dt 0.3, the steps are 0.1 and 0.2.
      const float step = std::min(left, length - cycle_time_);
      cycle_time_ += step;
      left -= step;
      emit_carry_ += std::max(0.0f, emission_rate) * step;
      // Fractions carry over: at rate 10 and steps of 0.016, each adds 0.16, so the seventh
      // reaches 1.12, spawns one and keeps 0.12.
      const int n = static_cast<int>(emit_carry_);
      emit_carry_ -= n;
      spawn(n, step);
      while (next_burst_ < bursts.size() && bursts[next_burst_].time <= cycle_time_ + 1e-6f)
        spawn(bursts[next_burst_++].count, 0);
      if (cycle_time_ >= length - 1e-6f) {
        if (looping) {
          cycle_time_ = 0;
          next_burst_ = 0;
        } else {
          emitting_ = false;
        }
      }
    }
    // Stored after spawning, which still needs the previous position.
    last_emitter_pos_ = transform().position();
    have_last_pos_ = true;
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

Vec3 ParticleSystem::world_position(const Particle& p) const {
  return simulation_space == SimulationSpace::World ? p.position : transform().transform_point(p.position);
}

Color ParticleSystem::current_color(const Particle& p) const {
  const float k = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return mul(p.color, color_lerp(Color::white(), end_tint, k));
}

float ParticleSystem::current_size(const Particle& p) const {
  const float k = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  // With end_size 3, a particle halfway through its life is drawn at 1 + 2 * 0.5 = 2 times its
  // start size.
  return p.size * (1 + (end_size - 1) * k);
}

}  // namespace rb
