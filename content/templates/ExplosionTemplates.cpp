// Tank explosions. Each has a burst in the dying tank's colour (its
// explention.poof, tinted by TankHealth), a fireball and debris; the three
// variants differ in shape and sound so that deaths do not all look alike.
#include "content/sounds/Sounds.h"
#include "content/templates/TemplateMakers.h"
#include "content/templates/TemplateParts.h"
#include "platform/audio/AudioSource.h"
#include "common/explention.h"

namespace content::templates {

using namespace parts;
using rb::Vec3;
namespace sounds = content::sounds;

namespace {

// The makers below fill this by position, so the field order matters: swapping ring and column
// would still compile and silently exchange the two shapes. The name is a bare pointer that the
// template's builder keeps, so it must point to text that lives for the whole run, as the literals
// here do.
struct BoomLook {
  const char* name;
  int sound;          // index into the tank explosion clips
  float scale;        // 1 a normal tank
  bool ring;          // a flat ring of sparks instead of a round burst
  bool column;        // a tall column of smoke
};

// Speed, size, count and spawn radius grow with s but the times do not, so a big blast spreads
// further without lasting longer. The count is cut to a whole number: 40 at scale 1, 64 at 1.6, 32
// at 0.8.
ParticleLook poof_look(float s) {
  ParticleLook p;
  p.duration = 1.2f;
  p.lifetime = {0.5f, 1.0f};
  p.speed = {3 * s, 7 * s};
  p.size = {0.5f * s, 0.9f * s};
  p.burst = static_cast<int>(40 * s);
  p.radius = 0.4f * s;
  p.drag = 3;
  p.end_size = 0.3f;
  return p;
}

void build_boom(rb::GameObject& root, const BoomLook& l) {
  const float s = l.scale;
  auto& e = root.add_component<explention>();
  rb::AudioSource& source = root.add_component<rb::AudioSource>();
  source.set_clip(sounds::tank_explosion(l.sound));
  source.set_play_on_awake(false);
  source.set_spatial(true);
  e.big = sounds::get(sounds::kExplosionBig);
  e.small = sounds::get(sounds::kExplosionSmall);

  ParticleLook poof = poof_look(s);
  // Only shape, angle and speed are replaced, so a ring keeps the count and sizes of the round
  // burst; at scale 1 it flies out at 6 to 9 instead of 3 to 7.
  if (l.ring) {
    poof.shape = rb::EmitShape::Cone;
    poof.angle = 88;  // nearly flat: a ring along the ground
    poof.speed = {6 * s, 9 * s};
  }
  // Only this burst goes into the list that gets the tank's colour; the fireball, debris and smoke
  // keep the colours set here.
  e.poof.push_back(&particle_child(root.transform(), "Poof", poof));

  ParticleLook fireball;
  fireball.duration = 0.8f;
  fireball.lifetime = {0.3f, 0.6f};
  fireball.speed = {0.5f * s, 2 * s};
  fireball.size = {1.2f * s, 2.0f * s};
  fireball.color = rb::Color(1, 0.55f, 0.1f);
  fireball.color_b = rb::Color(1, 0.9f, 0.35f);
  fireball.burst = static_cast<int>(16 * s);
  fireball.radius = 0.5f * s;
  fireball.end_size = 1.8f;
  fireball.end_tint = rb::Color(1, 0.25f, 0.05f, 0);
  fireball.blend = rb::BlendMode::Alpha;
  particle_child(root.transform(), "Fireball", fireball);

  ParticleLook debris;
  debris.duration = 1.5f;
  debris.lifetime = {0.8f, 1.4f};
  debris.speed = {4 * s, 8 * s};
  // Not scaled: a bigger blast throws more and faster pieces of the same size, 32 instead of 20 at
  // scale 1.6.
  debris.size = {0.15f, 0.3f};
  debris.color = rb::Color(0.15f, 0.14f, 0.12f);
  debris.color_b = rb::Color(0.35f, 0.3f, 0.25f);
  debris.burst = static_cast<int>(20 * s);
  debris.shape = rb::EmitShape::Hemisphere;
  debris.radius = 0.3f;
  debris.gravity = 1.5f;
  debris.end_tint = rb::Color(1, 1, 1, 0.2f);
  particle_child(root.transform(), "Debris", debris);

  if (l.column) {
    ParticleLook smoke;
    smoke.duration = 1.2f;
    smoke.lifetime = {1.0f, 1.8f};
    smoke.speed = {2, 4};
    smoke.size = {0.8f * s, 1.3f * s};
    smoke.color = rb::Color(0.2f, 0.2f, 0.2f, 0.8f);
    smoke.color_b = rb::Color(0.4f, 0.38f, 0.36f, 0.7f);
    // A steady rate instead of one burst, so the smoke keeps rising for the whole duration and
    // forms a column; the narrow cone keeps it from spreading.
    smoke.rate = 25;
    smoke.shape = rb::EmitShape::Cone;
    smoke.angle = 12;
    smoke.radius = 0.4f * s;
    smoke.end_size = 2.5f;
    particle_child(root.transform(), "Column", smoke);
  }
}

// The look is captured by value because the builder runs later, whenever the template is copied,
// when the caller's temporary is long gone.
rb::Template boom(BoomLook l) {
  return rb::Template(l.name, [l](rb::GameObject& root) { build_boom(root, l); });
}

}  // namespace

std::vector<rb::Template> make_tank_explosions() {
  return {boom({"TankExplosion", 0, 1, false, false}), boom({"TankExplosionRing", 1, 1, true, false}),
          boom({"TankExplosionColumn", 2, 1, false, true})};
}

// Has both the ring and the column; at 1.6 the fireball's count of 25.6 is cut to 25.
rb::Template make_big_tank_explosion() { return boom({"BigTankExplosion", 0, 1.6f, true, true}); }

rb::Template make_bomb_tank_explosion() { return boom({"BombTankExplosion", 1, 0.8f, true, false}); }

rb::Template make_contact_effect() {
  return rb::Template("TankContact", [](rb::GameObject& root) {
    ParticleLook sparks;
    sparks.duration = 0.3f;
    sparks.lifetime = {0.15f, 0.35f};
    sparks.speed = {3, 7};
    sparks.size = {0.1f, 0.25f};
    sparks.color = rb::Color(1, 0.95f, 0.7f);
    sparks.color_b = rb::Color(1, 0.75f, 0.3f);
    sparks.burst = 20;
    sparks.shape = rb::EmitShape::Hemisphere;
    sparks.radius = 0.2f;
    sparks.drag = 3;
    sparks.blend = rb::BlendMode::Alpha;
    particle_child(root.transform(), "Sparks", sparks, Vec3(0, 0.8f, 0));
  });
}

}  // namespace content::templates
