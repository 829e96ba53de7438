#pragma once
// Building blocks shared by the templates: solid parts, shared materials,
// particle looks and sound sources.
#include <memory>
#include <string>

#include "platform/core/Colour.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

// Meshes, materials and sources are named only by pointer here, so the
// templates that use these parts need not see the drawing headers.
namespace rb {
class AudioSource;
class Material;
class Mesh;
}  // namespace rb

namespace content::templates::parts {

// The showcase scenes' stage: a sun, a sand-coloured floor and a camera
// looking straight down at it (screen right is world +z, screen down +x).
void showcase_stage();

// A child drawing `mesh` with `material` at a local placement.
rb::GameObject& solid(rb::Transform& parent, std::string name, std::shared_ptr<rb::Mesh> mesh,
                      std::shared_ptr<rb::Material> material, rb::Vec3 position, rb::Vec3 euler = rb::Vec3(0));
// An empty child at a local placement.
rb::GameObject& point(rb::Transform& parent, std::string name, rb::Vec3 position, rb::Vec3 euler = rb::Vec3(0));

// Procedural meshes (see rb::Mesh); keep and share them rather than
// making new ones per copy.
std::shared_ptr<rb::Mesh> box(rb::Vec3 size, float bevel = 0);
std::shared_ptr<rb::Mesh> cylinder(float radius, float height, int segments = 14);
std::shared_ptr<rb::Mesh> cone(float radius, float height, int segments = 14);
std::shared_ptr<rb::Mesh> sphere(float radius, int segments = 12);

// A copy of `mesh` whose vertex colours are grey at `shade` (1 white), so a
// painted part keeps its light and dark areas under one tint.
std::shared_ptr<rb::Mesh> shaded(const std::shared_ptr<rb::Mesh>& mesh, float shade);

// The tank's paint: lit, multiplied by vertex colours; every renderer gets
// its own copy when the tank is tinted.
const std::shared_ptr<rb::Material>& tank_paint();
// An unlit, glowing colour for shells, beams and markers.
std::shared_ptr<rb::Material> glow(rb::Color c);

// How a particle effect looks; the fields map onto ParticleSystem.
struct ParticleLook {
  float duration = 1;
  bool looping = false;
  bool play_on_awake = true;
  rb::MinMax lifetime{0.5f, 1};
  rb::MinMax speed{2, 5};
  rb::MinMax size{0.3f, 0.6f};
  rb::Color color = rb::Color::white();
  rb::Color color_b = rb::Color::white();  // random between the two when different
  float rate = 0;                          // per second
  int burst = 0;                           // at the start of each cycle
  rb::EmitShape shape = rb::EmitShape::Sphere;
  float angle = 25;
  float radius = 0.2f;
  float gravity = 0;
  float drag = 0;
  float end_size = 1;
  rb::Color end_tint{1, 1, 1, 0};
  rb::BlendMode blend = rb::BlendMode::Alpha;
  rb::SimulationSpace space = rb::SimulationSpace::World;
};
rb::ParticleSystem& particles(rb::GameObject& on, const ParticleLook& look);
// A child carrying a particle system.
rb::ParticleSystem& particle_child(rb::Transform& parent, std::string name, const ParticleLook& look,
                                   rb::Vec3 position = rb::Vec3(0), rb::Vec3 euler = rb::Vec3(0));

// A source for the named clip of content::sounds.
rb::AudioSource& audio(rb::GameObject& on, const char* clip, bool loop = false, bool play_on_awake = false);

}  // namespace content::templates::parts
