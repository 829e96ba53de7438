#pragma once
// CPU particles, simulated in the frame's animation phase with scaled time,
// headless too; the renderer only draws them as camera-facing quads.
//
// A system emits for `duration` seconds (again and again when looping) at
// `emission_rate` per second plus its bursts. In local space the particles
// move with the object (a trail under a moving tank); in world space they
// stay where they were born while the emitter follows the object.
// Deactivating the object stops and clears it; enabling it again plays it
// when `play_on_awake` is set.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Colour.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace rb {

// A value drawn uniformly from [min, max] for each particle.
struct MinMax {
  float min = 0, max = 0;
  constexpr MinMax() = default;
  constexpr MinMax(float v) : min(v), max(v) {}
  constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
  float time = 0;   // seconds into each cycle
  int count = 10;
};

enum class SimulationSpace { Local, World };
// Where particles start and which way they fly: a cone around the local +y
// axis (angle 0 is a straight jet), all directions from a sphere, or only
// the upper half of one.
enum class EmitShape { Cone, Sphere, Hemisphere };

struct Particle {
  Vec3 position{0};    // in the system's space
  Vec3 velocity{0};
  Color color = Color::white();  // start colour of this particle
  float size = 1;
  float age = 0;
  float lifetime = 1;
  float rotation = 0;  // degrees
  float spin = 0;      // degrees per second
};

class ParticleSystem : public Component {
 public:
  ParticleSystem();
  ~ParticleSystem() override;

  // Main settings.
  float duration = 5;
  bool looping = true;
  bool play_on_awake = true;
  float start_delay = 0;
  MinMax start_lifetime{5};
  MinMax start_speed{5};
  MinMax start_size{1};
  MinMax start_rotation{0};
  MinMax angular_velocity{0};
  Color start_color = Color::white();
  Color start_color_b = Color::white();  // each particle picks between the two
  bool random_between_colors = false;
  float gravity_modifier = 0;            // times 9.81 m/s^2 downwards
  float drag = 0;                        // fraction of speed lost per second
  SimulationSpace simulation_space = SimulationSpace::Local;
  int max_particles = 1000;

  // Emission.
  float emission_rate = 10;              // particles per second
  std::vector<ParticleBurst> bursts;

  // Shape.
  EmitShape shape = EmitShape::Cone;
  float shape_angle = 25;                // cone half-angle, degrees
  float shape_radius = 1;

  // Over the lifetime: colour multiplied from white to `end_tint` (alpha
  // 0 fades out), size multiplied from 1 to `end_size`.
  Color end_tint{1, 1, 1, 0};
  float end_size = 1;

  // Drawing.
  BlendMode blend = BlendMode::Alpha;    // Alpha or Additive
  std::shared_ptr<Texture> texture;      // null: a soft round spot
  bool lit = false;

  void play();
  // Stops emitting; particles alive finish their lives unless `clear_all`.
  void stop(bool clear_all = false);
  void clear();
  void pause();
  // Emits `count` particles now, whether playing or not.
  void emit(int count);

  // Emitting, or (after a stop or the end of a one-shot) particles still alive.
  bool is_playing() const { return playing_ && !paused_; }
  bool is_emitting() const { return emitting_; }
  bool is_paused() const { return paused_; }
  bool is_alive() const { return emitting_ || !particles_.empty(); }
  float time() const { return cycle_time_; }  // seconds into the current cycle
  int particle_count() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  // Advances by dt seconds (the frame loop calls this; tests may too).
  void simulate(float dt);
  // World position of a particle.
  Vec3 world_position(const Particle& p) const;
  // Colour and size of a particle at its age.
  Color current_color(const Particle& p) const;
  float current_size(const Particle& p) const;

 protected:
  void on_enabled() override;
  void on_disabled() override;

 private:
  void spawn(int count, float spread_dt);
  std::vector<Particle> particles_;
  bool playing_ = false, emitting_ = false, paused_ = false;
  float cycle_time_ = 0, delay_left_ = 0, emit_carry_ = 0;
  size_t next_burst_ = 0;
  Vec3 last_emitter_pos_{0};
  bool have_last_pos_ = false;
};

}  // namespace rb
