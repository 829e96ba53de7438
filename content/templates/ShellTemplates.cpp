// Ball shells: a bright sphere that keeps its height and speed and bounces
// off walls (the arena's walls decide the rest of the bounce, colliders
// combine their bounciness by average), with a short trail behind it.
#include "common/Tuning.h"
#include "content/sounds/Sounds.h"
#include "content/templates/EffectLifetime.h"
#include "content/templates/TemplateMakers.h"
#include "content/templates/TemplateParts.h"
#include "content/templates/Templates.h"
#include "content/templates/WeaponTemplates.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/anim/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "powerups/ball_explation_color.h"
#include "tank/ball_bullet.h"

namespace content::templates {

using namespace parts;
using rb::Vec3;

namespace {

// A look with its mesh and material, made once per template and shared by
// every shell it makes.
struct MadeLook : ShellLook {
  std::shared_ptr<rb::Mesh> mesh;
  std::shared_ptr<rb::Material> material;
};

const ShellLook kFragment{"ShrapnelFragment", 0.16f, tuning::kFragmentDamage, rb::Color(1, 0.35f, 0.3f)};
const ShellLook kHeavy{"HeavyShell", 0.36f, tuning::kHeavyShellDamage, rb::Color(1, 0.35f, 0.12f)};

void build_shell(rb::GameObject& root, const MadeLook& l) {
  auto& body = root.add_component<rb::Rigidbody>();
  body.set_mass(0.2f);
  body.set_drag(0);
  body.set_angular_drag(0);
  body.set_use_gravity(false);
  body.set_constraints(rb::RigidbodyConstraints::FreezePositionY | rb::RigidbodyConstraints::FreezeRotation);
  auto& collider = root.add_component<rb::SphereCollider>(l.radius);
  collider.set_bounciness(1);
  collider.set_friction(0);
  solid(root.transform(), "Ball", l.mesh, l.material, Vec3(0));

  ParticleLook trail;
  trail.looping = true;
  trail.lifetime = {0.15f, 0.3f};
  trail.speed = {0, 0.2f};
  trail.size = {l.radius * 1.2f, l.radius * 1.8f};
  trail.color = rb::Color(l.color.r, l.color.g, l.color.b, 0.6f);
  trail.color_b = trail.color;
  trail.rate = 40;
  trail.radius = l.radius * 0.3f;
  trail.end_size = 0.2f;
  trail.blend = rb::BlendMode::Alpha;
  particle_child(root.transform(), "Trail", trail);

  rb::AudioSource& end = root.add_component<rb::AudioSource>();
  end.set_play_on_awake(false);
  end.set_volume(0.6f);
  end.set_spatial(true);
  auto& ball = root.add_component<Complete::ball_bullet>();
  ball.m_TankMask = rb::Layers::mask(rb::Layers::kPlayers);
  ball.m_ExplosionAudio = &end;
  ball.m_MaxDamage = l.damage;
  // The arena theme's clip replaces this one when a theme is loaded.
  ball.clip = content::sounds::get(content::sounds::kShellEndDust);
  ball.bounce_clip = content::sounds::get(content::sounds::kTink);
  ball.shell_effect = shell_effect();
}

rb::Template shell_from(const ShellLook& look, void (*effect)(rb::GameObject&)) {
  MadeLook l{look, sphere(look.radius, 12), glow(look.color)};
  return rb::Template(l.name, [l, effect](rb::GameObject& root) {
    build_shell(root, l);
    if (effect) effect(root);
  });
}

}  // namespace

rb::Template make_shell(Complete::WeaponKind kind) {
  const WeaponTemplates& w = weapon_templates(kind);
  return shell_from(w.shell, w.effect);
}
// Plain balls, with no effect.
rb::Template make_fragment_shell() { return shell_from(kFragment, nullptr); }
rb::Template make_heavy_shell() { return shell_from(kHeavy, nullptr); }

rb::Template make_shell_effect() {
  return rb::Template("ShellEffect", [](rb::GameObject& root) {
    ParticleLook sparks;
    sparks.duration = 0.4f;
    sparks.lifetime = {0.2f, 0.45f};
    sparks.speed = {2, 5};
    sparks.size = {0.15f, 0.35f};
    sparks.color = rb::Color(1, 0.9f, 0.6f);
    sparks.color_b = rb::Color(1, 0.6f, 0.25f);
    sparks.burst = 18;
    sparks.radius = 0.1f;
    sparks.drag = 2;
    sparks.end_size = 0.3f;
    sparks.blend = rb::BlendMode::Alpha;
    rb::ParticleSystem& burst = particles(root, sparks);
    // A flat flash under the sparks that shrinks away; both take the arena
    // theme's trail colour.
    static const auto disc = cylinder(0.6f, 0.02f, 16);
    rb::GameObject& flash = solid(root.transform(), "Flash", disc, glow(rb::Color(1, 0.9f, 0.6f)), Vec3(0, 0.05f, 0));
    auto* fx = flash.get_component<rb::MeshRenderer>();
    fx->cast_shadows = false;
    auto shrink = std::make_shared<rb::AnimationClip>("flash");
    shrink->scale({{0.0f, Vec3(1)}, {0.35f, Vec3(0.01f, 1, 0.01f)}});
    auto& anim = flash.add_component<rb::Animator>();
    anim.add_state("flash", shrink);
    anim.set_default_state("flash");
    auto& tint = root.add_component<ball_explation_color>();
    tint.mat = fx->material();
    tint.exp = &burst;
    // Nothing else removes the effect a shell leaves where it hit a tank.
    root.add_component<EffectLifetime>().seconds = 1;
  });
}

}  // namespace content::templates
