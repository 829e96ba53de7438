// The bonus pickup and the model of each kind. The camera looks straight
// down, so every model reads by its outline from above as well as by its
// colour: a spiked star (shrapnel), a finned missile (guided), a crystal on
// a beam (laser), one fat ball (big), a six-armed snowflake (ice), a
// bottle (drunk) and a double chevron (speed). Each sits on the pickup's
// pale disc, which spins them all.
#include "common/Tuning.h"
#include "content/sounds/Sounds.h"
#include "content/templates/TemplateMakers.h"
#include "content/templates/TemplateParts.h"
#include "content/templates/Templates.h"
#include "content/templates/WeaponTemplates.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "powerups/bonus.h"

namespace content::templates {

using namespace parts;
using rb::Vec3;
namespace sounds = content::sounds;

namespace {

constexpr float kModelHeight = 0.9f;  // models float above the disc
// Pickups are drawn a little larger than a tank's parts so that their
// outlines read at phone size from the camera's height.
constexpr float kModelScale = 1.35f;

std::shared_ptr<rb::Material> lit(rb::Color c, const char* name) {
  auto m = rb::Material::make(c);
  m->name = name;
  return m;
}

// Made once, shared by every pickup.
struct BonusLook {
  std::shared_ptr<rb::Mesh> disc = cylinder(1.35f, 0.12f, 28);
  std::shared_ptr<rb::Mesh> rim = cylinder(1.5f, 0.06f, 28);
  std::shared_ptr<rb::Material> disc_mat = [] {
    auto m = rb::Material::make(rb::Color(1, 1, 1, 0.85f), rb::ShadingMode::Unlit, rb::BlendMode::Alpha);
    m->name = "BonusDisc";
    return m;
  }();
  std::shared_ptr<rb::Material> rim_mat = glow(rb::Color(1, 0.85f, 0.3f));

  std::shared_ptr<rb::Mesh> core = sphere(0.34f, 12);
  std::shared_ptr<rb::Mesh> spike = cone(0.14f, 0.5f, 8);
  std::shared_ptr<rb::Material> shrapnel = lit(rb::Color(1, 0.35f, 0.45f), "BonusShrapnel");

  std::shared_ptr<rb::Mesh> missile_body = cylinder(0.16f, 1.0f, 10);
  std::shared_ptr<rb::Mesh> missile_nose = cone(0.16f, 0.35f, 10);
  std::shared_ptr<rb::Mesh> fin = box(Vec3(0.8f, 0.05f, 0.26f));
  std::shared_ptr<rb::Mesh> flame = cone(0.13f, 0.4f, 8);
  std::shared_ptr<rb::Material> flame_mat = glow(rb::Color(1, 0.85f, 0.2f));
  std::shared_ptr<rb::Material> guided = lit(rb::Color(1, 0.62f, 0.12f), "BonusGuided");
  std::shared_ptr<rb::Material> guided_nose = lit(rb::Color(0.95f, 0.95f, 0.95f), "BonusGuidedNose");

  std::shared_ptr<rb::Mesh> crystal = sphere(0.42f, 4);  // four segments: an octahedron
  std::shared_ptr<rb::Mesh> beam = box(Vec3(0.2f, 0.16f, 1.7f));
  std::shared_ptr<rb::Material> laser = glow(rb::Color(1, 0.15f, 0.3f));
  std::shared_ptr<rb::Material> crystal_mat = lit(rb::Color(1, 0.45f, 0.7f), "BonusLaser");

  std::shared_ptr<rb::Mesh> ball = sphere(0.62f, 16);
  std::shared_ptr<rb::Material> big = lit(rb::Color(0.95f, 0.45f, 0.05f), "BonusBig");

  std::shared_ptr<rb::Mesh> arm = box(Vec3(0.14f, 0.1f, 1.5f));
  std::shared_ptr<rb::Mesh> twig = box(Vec3(0.32f, 0.08f, 0.09f));
  std::shared_ptr<rb::Material> ice = lit(rb::Color(0.55f, 0.92f, 1), "BonusIce");

  std::shared_ptr<rb::Mesh> bottle = cylinder(0.28f, 0.8f, 12);
  std::shared_ptr<rb::Mesh> neck = cylinder(0.11f, 0.4f, 10);
  std::shared_ptr<rb::Mesh> label = cylinder(0.29f, 0.3f, 12);
  std::shared_ptr<rb::Material> drunk = lit(rb::Color(0.35f, 0.85f, 0.2f), "BonusDrunk");
  std::shared_ptr<rb::Material> drunk_label = lit(rb::Color(0.8f, 0.4f, 1), "BonusDrunkLabel");

  std::shared_ptr<rb::Mesh> chevron_bar = box(Vec3(0.18f, 0.14f, 0.75f));
  std::shared_ptr<rb::Material> speed = glow(rb::Color(0.2f, 0.85f, 1));
};

const BonusLook& look() {
  static const BonusLook l;
  return l;
}

// Long round parts lie along z (a cone's tip forward) when turned by 90
// degrees about x.
const Vec3 kAlongZ{90, 0, 0};

rb::Template model(const char* name, void (*build)(rb::Transform& root)) {
  return rb::Template(name, [build](rb::GameObject& root) {
    build(root.transform());
    root.transform().set_local_scale(Vec3(kModelScale));
    for (auto* r : root.get_components_in_children<rb::MeshRenderer>(true)) r->cast_shadows = false;
  });
}

}  // namespace

// The kinds' models, which their entries in WeaponTemplates.cpp name.
void shrapnel_model(rb::Transform& t) {
  const BonusLook& l = look();
  solid(t, "Core", l.core, l.shrapnel, Vec3(0, kModelHeight, 0));
  for (int i = 0; i < 6; ++i) {
    rb::GameObject& holder = point(t, "Spike", Vec3(0, kModelHeight, 0), Vec3(0, i * 60.0f, 0));
    solid(holder.transform(), "Cone", l.spike, l.shrapnel, Vec3(0, 0, 0.55f), kAlongZ);
  }
}

void guided_model(rb::Transform& t) {
  const BonusLook& l = look();
  rb::GameObject& m = point(t, "Missile", Vec3(0, kModelHeight, 0), Vec3(0, 45, 0));
  solid(m.transform(), "Body", l.missile_body, l.guided, Vec3(0), kAlongZ);
  solid(m.transform(), "Nose", l.missile_nose, l.guided_nose, Vec3(0, 0, 0.67f), kAlongZ);
  solid(m.transform(), "FinFlat", l.fin, l.guided, Vec3(0, 0, -0.38f));
  solid(m.transform(), "FinUp", l.fin, l.guided, Vec3(0, 0, -0.38f), Vec3(0, 0, 90));
  // Its exhaust, pointing back: a rocket, not a nail.
  solid(m.transform(), "Flame", l.flame, l.flame_mat, Vec3(0, 0, -0.68f), Vec3(-90, 0, 0));
}

void laser_model(rb::Transform& t) {
  const BonusLook& l = look();
  solid(t, "Beam", l.beam, l.laser, Vec3(0, kModelHeight, 0), Vec3(0, 30, 0));
  solid(t, "Crystal", l.crystal, l.crystal_mat, Vec3(0, kModelHeight + 0.1f, 0), Vec3(0, 0, 0));
}

void big_model(rb::Transform& t) {
  const BonusLook& l = look();
  solid(t, "Ball", l.ball, l.big, Vec3(0, kModelHeight + 0.1f, 0));
}

void ice_model(rb::Transform& t) {
  const BonusLook& l = look();
  for (int i = 0; i < 3; ++i) {
    rb::GameObject& a = solid(t, "Arm", l.arm, l.ice, Vec3(0, kModelHeight, 0), Vec3(0, i * 60.0f, 0));
    // Little side twigs near each end make it a snowflake, not a star.
    for (float z : {-0.5f, 0.5f}) solid(a.transform(), "Twig", l.twig, l.ice, Vec3(0, 0, z));
  }
}

void drunk_model(rb::Transform& t) {
  const BonusLook& l = look();
  rb::GameObject& b = point(t, "Bottle", Vec3(0, kModelHeight, 0), Vec3(0, -30, 0));
  solid(b.transform(), "Body", l.bottle, l.drunk, Vec3(0, 0, -0.1f), kAlongZ);
  solid(b.transform(), "Label", l.label, l.drunk_label, Vec3(0, 0, -0.1f), kAlongZ);
  solid(b.transform(), "Neck", l.neck, l.drunk, Vec3(0, 0, 0.5f), kAlongZ);
}

namespace {

void build_speed(rb::Transform& t) {
  const BonusLook& l = look();
  // Two chevrons pointing the same way: ">>" from above. Each arm runs
  // back at 45 degrees from the chevron's tip.
  const float back = 0.75f * 0.5f * 0.7071f;
  for (float tip : {0.05f, 0.6f}) {
    rb::GameObject& c = point(t, "Chevron", Vec3(0, kModelHeight, tip));
    solid(c.transform(), "Left", l.chevron_bar, l.speed, Vec3(-back, 0, -back), Vec3(0, 45, 0));
    solid(c.transform(), "Right", l.chevron_bar, l.speed, Vec3(back, 0, -back), Vec3(0, -45, 0));
  }
}

// The farewell: a small pop, then the whole pickup shrinks away while the
// disc fades.
std::shared_ptr<rb::AnimationClip> farewell_clip(rb::GameObject& root) {
  auto clip = std::make_shared<rb::AnimationClip>("destroy_bonus");
  clip->scale({{0.0f, Vec3(1)}, {0.2f, Vec3(1.25f)}, {tuning::kBonusFarewell, Vec3(0.02f)}});
  rb::Ref<rb::MeshRenderer> disc = root.get_component<rb::MeshRenderer>();
  clip->custom(
      [disc](rb::Vec4 v) {
        if (disc) disc->material()->color.a = v.x;
      },
      {{0.0f, rb::Vec4(0.85f)}, {tuning::kBonusFarewell, rb::Vec4(0)}}, rb::Ease::Linear);
  return clip;
}

void build_pickup(rb::GameObject& root) {
  const BonusLook& l = look();
  rb::Transform& t = root.transform();
  auto& disc = root.add_component<rb::MeshRenderer>(l.disc, l.disc_mat);
  disc.cast_shadows = false;
  solid(t, "Rim", l.rim, l.rim_mat, Vec3(0, -0.02f, 0)).get_component<rb::MeshRenderer>()->cast_shadows = false;
  // A child, so taking the bonus removes it with the model; a speed bonus
  // keeps its disc (and trigger) for its last second.
  auto& trigger = root.add_component<rb::BoxCollider>(Vec3(2.5f, 2.0f, 2.5f), Vec3(0, 1.0f, 0));
  trigger.set_is_trigger(true);

  ParticleLook sparkle;
  sparkle.looping = true;
  sparkle.play_on_awake = false;
  sparkle.lifetime = {0.5f, 0.9f};
  sparkle.speed = {0.6f, 1.4f};
  sparkle.size = {0.12f, 0.25f};
  sparkle.color = rb::Color(1, 0.95f, 0.6f, 0.9f);
  sparkle.color_b = rb::Color(1, 1, 1, 0.9f);
  sparkle.rate = 10;
  sparkle.burst = 16;
  sparkle.shape = rb::EmitShape::Cone;
  sparkle.angle = 20;
  sparkle.radius = 1.2f;
  sparkle.end_size = 0.2f;
  sparkle.space = rb::SimulationSpace::World;
  auto& b = root.add_component<bonus>();
  b.shell = &particles(root, sparkle);
  b.pickup = sounds::get(sounds::kPickupWeapon);
  b.speed_pickup = sounds::get(sounds::kPickupSpeed);
  b.destroy_clip = sounds::get(sounds::kBonusFarewell);

  auto& anim = root.add_component<rb::Animator>();
  anim.add_state("destroy_bonus", farewell_clip(root));
  // Nothing plays until the farewell.
  anim.add_state("idle", std::make_shared<rb::AnimationClip>("idle"));
  anim.set_default_state("idle");
}

}  // namespace

rb::Template make_bonus_pickup() { return rb::Template("bonus", build_pickup); }

const std::shared_ptr<rb::Material>& bonus_rim_material() { return look().rim_mat; }

bonus_manager::prefabs make_bonus_models() {
  bonus_manager::prefabs m;
  for (const Complete::WeaponRow& row : Complete::kWeaponRows)
    if (const WeaponTemplates& w = weapon_templates(row.kind); w.model) m.models[row.kind] = model(w.model_name, w.model);
  m.speed = model("BonusSpeed", build_speed);
  return m;
}

}  // namespace content::templates
