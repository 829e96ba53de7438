// The guided missile, the marker that rides on its target and its blast.
// The missile flies at turret height, so it is stopped by walls on the way
// (any contact detonates it) and comes down onto its target.
#include "common/Tuning.h"
#include "content/sounds/Sounds.h"
#include "content/templates/TemplateMakers.h"
#include "content/templates/TemplateParts.h"
#include "content/templates/Templates.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Layers.h"
#include "platform/render/Material.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "tank/Improved_Tracer.h"
#include "tank/ShellExplosion.h"

namespace content::templates {

using namespace parts;
using rb::Vec3;
namespace sounds = content::sounds;

namespace {

const Vec3 kAlongZ{90, 0, 0};

void build_missile(rb::GameObject& root) {
  auto& body = root.add_component<rb::Rigidbody>();
  body.set_mass(0.5f);
  body.set_use_gravity(false);
  // It is steered by placing it; contacts only tell it to go off.
  body.set_constraints(rb::RigidbodyConstraints::FreezeRotation);
  root.add_component<rb::CapsuleCollider>(0.15f, 0.8f, rb::CapsuleCollider::Z);

  static const auto hull = cylinder(0.12f, 0.6f, 10);
  static const auto nose = cone(0.12f, 0.25f, 10);
  static const auto fin = box(Vec3(0.5f, 0.04f, 0.16f));
  static const auto white = rb::Material::make(rb::Color(0.92f, 0.92f, 0.9f));
  static const auto red = glow(rb::Color(1, 0.25f, 0.2f));
  solid(root.transform(), "Hull", hull, white, Vec3(0), kAlongZ);
  solid(root.transform(), "Nose", nose, red, Vec3(0, 0, 0.42f), kAlongZ);
  solid(root.transform(), "FinsH", fin, red, Vec3(0, 0, -0.25f));
  solid(root.transform(), "FinsV", fin, red, Vec3(0, 0, -0.25f), Vec3(0, 0, 90));

  ParticleLook exhaust;
  exhaust.looping = true;
  exhaust.lifetime = {0.25f, 0.5f};
  exhaust.speed = {0.5f, 1.5f};
  exhaust.size = {0.2f, 0.35f};
  exhaust.color = rb::Color(1, 0.8f, 0.4f, 0.9f);
  exhaust.color_b = rb::Color(0.8f, 0.8f, 0.8f, 0.6f);
  exhaust.rate = 50;
  exhaust.shape = rb::EmitShape::Cone;
  exhaust.angle = 10;
  exhaust.radius = 0.05f;
  exhaust.end_size = 2.5f;
  particle_child(root.transform(), "Exhaust", exhaust, Vec3(0, 0, -0.35f), Vec3(-90, 0, 0));

  rb::AudioSource& beep = root.add_component<rb::AudioSource>();
  beep.set_clip(sounds::get(sounds::kMissileBeep));
  beep.set_play_on_awake(false);
  beep.set_volume(0.5f);
  beep.set_spatial(true);

  auto& tracer = root.add_component<Improved_Tracer>();
  tracer.Speed = 25;  // 0.25 a frame, 15 units a second at 60 frames
  tracer.LookSpeed = 5;
  tracer.TimeTillTrack = 0.35f;
  tracer.DistanceTillStopLooking = 1.3f;
  tracer.TimeTillExpire = 6;
  tracer.Explosion = missile_explosion();
  tracer.explention_clip = sounds::get(sounds::kExplosionSmall);
}

void build_marker(rb::GameObject& root) {
  static const auto bar = box(Vec3(0.9f, 0.06f, 0.14f));
  static const auto tip = cone(0.25f, 0.4f, 4);
  static const auto red = glow(rb::Color(1, 0.15f, 0.15f));
  rb::GameObject& sight = point(root.transform(), "Sight", Vec3(0, 2.4f, 0));
  solid(sight.transform(), "Across", bar, red, Vec3(0));
  solid(sight.transform(), "Along", bar, red, Vec3(0), Vec3(0, 90, 0));
  solid(sight.transform(), "Tip", tip, red, Vec3(0, -0.3f, 0), Vec3(180, 45, 0));
}

void build_blast(rb::GameObject& root) {
  // A small trigger: whatever body it touches sets it off, and the blast
  // then reaches every tank within tuning::kMissileBlastRadius.
  auto& trigger = root.add_component<rb::SphereCollider>(1.6f);
  trigger.set_is_trigger(true);

  ParticleLook blast;
  blast.duration = 2.5f;  // the blast is removed after this: long enough for its sound
  blast.play_on_awake = false;
  blast.lifetime = {0.4f, 0.8f};
  blast.speed = {5, 10};
  blast.size = {0.8f, 1.6f};
  blast.color = rb::Color(1, 0.55f, 0.15f);
  blast.color_b = rb::Color(1, 0.9f, 0.4f);
  blast.burst = 60;
  blast.radius = 0.5f;
  blast.drag = 3;
  blast.end_size = 1.5f;
  blast.end_tint = rb::Color(0.6f, 0.2f, 0.05f, 0);
  blast.blend = rb::BlendMode::Alpha;
  rb::ParticleSystem& particles = particle_child(root.transform(), "Blast", blast);
  // The sound rides on the particles, which outlive the blast object.
  rb::AudioSource& boom = particles.game_object().add_component<rb::AudioSource>();
  boom.set_clip(sounds::get(sounds::kExplosionBig));
  boom.set_play_on_awake(false);
  boom.set_spatial(true);

  // Seen wherever the missile ends, even when nothing is near.
  ParticleLook flash;
  flash.duration = 0.3f;
  flash.lifetime = {0.15f, 0.3f};
  flash.speed = {1, 3};
  flash.size = {0.6f, 1.0f};
  flash.color = rb::Color(1, 0.9f, 0.6f);
  flash.color_b = flash.color;
  flash.burst = 12;
  flash.radius = 0.2f;
  flash.blend = rb::BlendMode::Alpha;
  particle_child(root.transform(), "Flash", flash);

  auto& e = root.add_component<Complete::ShellExplosion>();
  e.m_TankMask = rb::Layers::mask(rb::Layers::kPlayers);
  e.m_ExplosionParticles = &particles;
  e.m_ExplosionAudio = &boom;
  e.m_MaxDamage = tuning::kMissileDamage;
  e.m_ExplosionForce = 800;
  e.m_MaxLifeTime = 2;
  e.m_ExplosionRadius = tuning::kMissileBlastRadius;
}

}  // namespace

rb::Template make_missile() { return rb::Template("GuidedMissile", build_missile); }
rb::Template make_missile_marker() { return rb::Template("MissileTarget", build_marker); }
rb::Template make_missile_explosion() { return rb::Template("MissileExplosion", build_blast); }

}  // namespace content::templates
