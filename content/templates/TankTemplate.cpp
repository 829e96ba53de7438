// The player tank. Its root sits on the ground (y = 0) facing +z; the body
// collider and every part are above it, and the firing points lie clear of
// the collider so a tank never hits itself with its own shell or missile.
#include <algorithm>
#include <cmath>

#include "common/Tuning.h"
#include "content/sounds/Sounds.h"
#include "content/templates/TemplateMakers.h"
#include "content/templates/TemplateParts.h"
#include "content/templates/Templates.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiBuild.h"
#include "powerups/laser_control.h"
#include "tank/BodyFlash.h"
#include "tank/ShootImprovedTracer.h"
#include "tank/TankHealth.h"
#include "tank/TankLamp.h"
#include "tank/TankMovement.h"
#include "tank/TankShooting.h"
#include "tank/UIDirectionControl.h"
#include "tank/WheelSkid.h"

namespace content::templates {

namespace sounds = content::sounds;
using namespace parts;
using rb::Vec3;

namespace {

constexpr float kGunHeight = 0.92f;
constexpr float kFirePointZ = 1.65f;
const Vec3 kBodySize{1.8f, 1.1f, 2.1f};

// A lamp's light on the ground: even over the middle, fading softly to
// nothing at the rim (a plain soft spot is bright only at its very centre).
std::shared_ptr<rb::Texture> lamp_texture() {
  constexpr int n = 64;
  auto t = rb::Texture::make(n, n, rb::Color::clear());
  t->name = "lamp pool";
  t->wrap = rb::TextureWrap::Clamp;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
      const float edge = std::clamp((1.0f - std::sqrt(dx * dx + dy * dy)) / 0.65f, 0.0f, 1.0f);
      t->set_pixel(x, y, rb::Color(1, 1, 1, edge * edge * (3 - 2 * edge)));
    }
  return t;
}

// Made once, shared by every copy.
struct TankLook {
  std::shared_ptr<rb::Mesh> track = shaded(box(Vec3(0.42f, 0.5f, 2.1f), 0.08f), 0.32f);
  std::shared_ptr<rb::Mesh> hull = box(Vec3(1.1f, 0.45f, 1.8f), 0.1f);
  std::shared_ptr<rb::Mesh> turret = shaded(cylinder(0.45f, 0.35f, 16), 0.9f);
  std::shared_ptr<rb::Mesh> hatch = shaded(cylinder(0.18f, 0.08f, 10), 0.7f);
  std::shared_ptr<rb::Mesh> barrel = shaded(cylinder(0.11f, 1.1f, 10), 0.8f);
  std::shared_ptr<rb::Mesh> big_barrel = shaded(cylinder(0.21f, 0.95f, 12), 0.75f);
  std::shared_ptr<rb::Mesh> big_ring = shaded(cylinder(0.27f, 0.18f, 12), 0.55f);
  std::shared_ptr<rb::Mesh> shrapnel_barrel = shaded(cylinder(0.14f, 0.8f, 10), 0.8f);
  std::shared_ptr<rb::Mesh> shrapnel_flare = shaded(cone(0.3f, 0.35f, 10), 0.6f);
  std::shared_ptr<rb::Mesh> laser_barrel = shaded(cylinder(0.07f, 1.25f, 8), 0.85f);
  std::shared_ptr<rb::Mesh> laser_lens = sphere(0.13f, 10);
  std::shared_ptr<rb::Mesh> rack = shaded(box(Vec3(0.7f, 0.22f, 0.8f), 0.05f), 0.7f);
  std::shared_ptr<rb::Mesh> rack_tube = shaded(cylinder(0.09f, 0.9f, 8), 1.0f);
  std::shared_ptr<rb::Mesh> marker = cone(0.22f, 0.35f, 4);
  std::shared_ptr<rb::Material> lens = glow(rb::Color(1, 0.3f, 0.35f));
  // The night lamp's decals: a unit square on the ground, a soft round glow.
  std::shared_ptr<rb::Mesh> lamp = rb::Mesh::plane(rb::Vec2(1));
  std::shared_ptr<rb::Material> lamp_glow = [] {
    auto m = rb::Material::make(rb::Color(1, 1, 1, 0.5f), rb::ShadingMode::Unlit, rb::BlendMode::Additive);
    m->main_texture = lamp_texture();
    m->name = "TankLamp";
    return m;
  }();
};

const TankLook& look() {
  static const TankLook l;
  return l;
}

// Round parts stand along y; lying along the gun they are turned by 90
// degrees about x (a cone's tip then points forward).
const Vec3 kAlongZ{90, 0, 0};

// A short burst at the gun.
ParticleLook muzzle_flash_look() {
  ParticleLook l;
  l.duration = 0.15f;
  l.play_on_awake = false;
  l.lifetime = {0.08f, 0.18f};
  l.speed = {2, 5};
  l.size = {0.18f, 0.35f};
  l.color = rb::Color(1, 0.95f, 0.6f);
  l.color_b = rb::Color(1, 0.7f, 0.25f);
  l.burst = 14;
  l.shape = rb::EmitShape::Cone;
  l.angle = 30;
  l.radius = 0.08f;
  l.blend = rb::BlendMode::Alpha;
  l.space = rb::SimulationSpace::Local;
  return l;
}

// Behind a boosted tank.
ParticleLook boost_trail_look() {
  ParticleLook l;
  l.looping = true;
  l.lifetime = {0.25f, 0.4f};
  l.speed = {0.5f, 1.5f};
  l.size = {0.4f, 0.7f};
  l.color = rb::Color(0.2f, 0.8f, 1, 0.9f);
  l.color_b = rb::Color(0.55f, 0.95f, 1, 0.9f);
  l.rate = 60;
  l.shape = rb::EmitShape::Cone;
  l.angle = 15;
  l.radius = 0.5f;
  l.end_size = 0.2f;
  l.blend = rb::BlendMode::Alpha;
  return l;
}

// Over a tank whose controls are reversed.
ParticleLook drunk_look() {
  ParticleLook l;
  l.looping = true;
  l.lifetime = {0.6f, 1.0f};
  l.speed = {0.4f, 1.0f};
  l.size = {0.3f, 0.5f};
  l.color = rb::Color(0.7f, 1, 0.3f, 1);
  l.color_b = rb::Color(0.85f, 0.45f, 1, 1);
  l.rate = 24;
  l.shape = rb::EmitShape::Hemisphere;
  l.radius = 0.7f;
  l.space = rb::SimulationSpace::Local;
  return l;
}

// Rises from a badly damaged tank.
ParticleLook smoke_look() {
  ParticleLook l;
  l.looping = true;
  l.lifetime = {1.2f, 1.8f};
  l.speed = {0.8f, 1.6f};
  l.size = {0.35f, 0.6f};
  l.color = rb::Color(0.22f, 0.22f, 0.22f, 0.8f);
  l.color_b = rb::Color(0.45f, 0.45f, 0.45f, 0.7f);
  l.rate = 14;
  l.shape = rb::EmitShape::Cone;
  l.angle = 20;
  l.radius = 0.25f;
  l.end_size = 2.5f;
  return l;
}

// Burns on a tank close to its end.
ParticleLook fire_look() {
  ParticleLook l;
  l.looping = true;
  l.lifetime = {0.35f, 0.6f};
  l.speed = {1.5f, 3};
  l.size = {0.5f, 0.8f};
  l.color = rb::Color(1, 0.5f, 0.1f);
  l.color_b = rb::Color(1, 0.85f, 0.2f);
  l.rate = 28;
  l.shape = rb::EmitShape::Cone;
  l.angle = 15;
  l.radius = 0.3f;
  l.end_size = 0.3f;
  l.end_tint = rb::Color(1, 0.3f, 0.1f, 0);
  l.blend = rb::BlendMode::Alpha;
  return l;
}

// A flash where a tank is hit.
ParticleLook hit_flash_look() {
  ParticleLook l;
  l.duration = 0.3f;
  l.play_on_awake = false;
  l.lifetime = {0.25f, 0.45f};
  l.speed = {4, 8};
  l.size = {0.6f, 1.0f};
  l.burst = 36;
  l.radius = 0.6f;
  l.end_size = 0.4f;
  l.blend = rb::BlendMode::Alpha;
  return l;
}

// Rises from a tank taking health.
ParticleLook heal_look() {
  ParticleLook l;
  l.looping = true;
  l.lifetime = {0.6f, 0.9f};
  l.speed = {1.5f, 2.5f};
  l.size = {0.25f, 0.4f};
  l.color = rb::Color(0.3f, 1, 0.4f);
  l.color_b = rb::Color(0.7f, 1, 0.7f);
  l.rate = 24;
  l.shape = rb::EmitShape::Cone;
  l.angle = 10;
  l.radius = 0.7f;
  l.blend = rb::BlendMode::Alpha;
  l.space = rb::SimulationSpace::Local;
  return l;
}

// The hull is returned: the painted part other parts take the colour from.
rb::GameObject& build_body(rb::Transform& root) {
  const TankLook& l = look();
  const auto& paint = tank_paint();
  solid(root, "LeftTrack", l.track, paint, Vec3(-0.7f, 0.25f, 0));
  solid(root, "RightTrack", l.track, paint, Vec3(0.7f, 0.25f, 0));
  rb::GameObject& hull = solid(root, "Hull", l.hull, paint, Vec3(0, 0.52f, 0));
  rb::GameObject& turret = solid(root, "Turret", l.turret, paint, Vec3(0, kGunHeight, -0.1f));
  solid(turret.transform(), "Hatch", l.hatch, paint, Vec3(-0.12f, 0.2f, -0.1f));
  return hull;
}

// Night lamp: a pool of the tank's colour round it, wider than the tank so
// it shows past the body, and a beam ahead of the gun. Just above the
// ground so the ground never hides them, below the track marks' height.
void build_lamp(rb::GameObject& root, rb::GameObject& hull) {
  const TankLook& l = look();
  auto decal = [&](const char* name, Vec3 at, Vec3 size) -> rb::MeshRenderer& {
    rb::GameObject& o = point(root.transform(), name, at);
    o.transform().set_local_scale(size);
    auto& r = o.add_component<rb::MeshRenderer>(l.lamp, l.lamp_glow);
    r.cast_shadows = false;
    r.receive_shadows = false;
    o.set_active(false);  // shown by the lamp at night
    return r;
  };
  auto& lamp = root.add_component<TankLamp>();
  lamp.pool = &decal("LampPool", Vec3(0, 0.03f, 0), Vec3(7.5f, 1, 7.5f));
  lamp.beam = &decal("LampBeam", Vec3(0, 0.035f, 5.0f), Vec3(2.8f, 1, 7.0f));
  lamp.paint_from = hull.get_component<rb::MeshRenderer>();
}

Complete::TankShooting::muzzles build_muzzles(rb::Transform& root) {
  const TankLook& l = look();
  const auto& paint = tank_paint();
  Complete::TankShooting::muzzles m;
  auto holder = [&](const char* name) -> rb::GameObject& { return point(root, name, Vec3(0, kGunHeight, 0)); };

  rb::GameObject& normal = holder("MuzzleNormal");
  solid(normal.transform(), "Barrel", l.barrel, paint, Vec3(0, 0, 0.8f), kAlongZ);
  m.of(Complete::WeaponMuzzle::normal) = &normal;

  rb::GameObject& big = holder("MuzzleBig");
  solid(big.transform(), "Barrel", l.big_barrel, paint, Vec3(0, 0, 0.75f), kAlongZ);
  solid(big.transform(), "Ring", l.big_ring, paint, Vec3(0, 0, 1.18f), kAlongZ);
  m.of(Complete::WeaponMuzzle::Big) = &big;

  rb::GameObject& shrapnel = holder("MuzzleShrapnel");
  solid(shrapnel.transform(), "Barrel", l.shrapnel_barrel, paint, Vec3(0, 0, 0.7f), kAlongZ);
  solid(shrapnel.transform(), "Flare", l.shrapnel_flare, paint, Vec3(0, 0, 1.15f), Vec3(-90, 0, 0));
  m.of(Complete::WeaponMuzzle::Shrapnel) = &shrapnel;

  rb::GameObject& laser = holder("MuzzleLaser");
  solid(laser.transform(), "Barrel", l.laser_barrel, paint, Vec3(0, 0, 0.85f), kAlongZ);
  solid(laser.transform(), "Lens", l.laser_lens, l.lens, Vec3(0, 0, 1.45f));
  m.of(Complete::WeaponMuzzle::Laser) = &laser;

  rb::GameObject& guided = holder("MuzzleGuided");
  solid(guided.transform(), "Rack", l.rack, paint, Vec3(0, 0.2f, 0.3f));
  solid(guided.transform(), "TubeLeft", l.rack_tube, paint, Vec3(-0.2f, 0.34f, 0.45f), kAlongZ);
  solid(guided.transform(), "TubeRight", l.rack_tube, paint, Vec3(0.2f, 0.34f, 0.45f), kAlongZ);
  m.of(Complete::WeaponMuzzle::Guided) = &guided;
  return m;
}

rb::GameObject& build_laser(rb::Transform& root) {
  rb::GameObject& beam = point(root, "LaserBeam", Vec3(0, kGunHeight, 1.4f));
  auto& line = beam.add_component<rb::LineRenderer>();
  line.use_world_space = false;
  line.set_positions({Vec3(0), Vec3(0, 0, tuning::kLaserLength)});
  line.start_width = 0.38f;
  line.end_width = 0.22f;
  line.start_color = rb::Color(1, 0.25f, 0.35f, 1);
  line.end_color = rb::Color(1, 0.55f, 0.65f, 0.7f);
  // Blended over the ground rather than added to it: a glow added to the
  // light ice and dust grounds would wash out to white.
  static const std::shared_ptr<rb::Material> beam_material =
      rb::Material::make(rb::Color::white(), rb::ShadingMode::Unlit, rb::BlendMode::Alpha);
  line.material = beam_material;
  // Belongs to the tank's body, so it never touches its own tank.
  auto& trigger = beam.add_component<rb::BoxCollider>(Vec3(0.45f, 0.8f, tuning::kLaserLength), Vec3(0, 0, tuning::kLaserLength / 2));
  trigger.set_is_trigger(true);
  beam.add_component<laser_control>();
  beam.set_active(false);
  return beam;
}

// The bar keeps one orientation (UIDirectionControl holds its pivot's), and
// sits inside a canvas centred on the tank, so it stays below the tank on
// screen however the tank turns.
void build_health_bar(rb::Transform& root, Complete::TankHealth& health) {
  rb::GameObject& pivot = point(root, "HealthPivot", Vec3(0, 1.6f, 0));
  // Lying flat for the camera above: canvas forward down, its up towards
  // the top of the screen (world -x).
  pivot.transform().set_local_rotation(rb::look_rotation(Vec3(0, -1, 0), Vec3(-1, 0, 0)));
  rb::GameObject& canvas = rb::ui::make_canvas("HealthCanvas", 0, rb::CanvasRenderMode::WorldSpace, &pivot.transform());
  canvas.transform().set_local_scale(Vec3(0.01f));
  if (auto* rect = canvas.get_component<rb::RectTransform>()) rect->set_size(rb::Vec2(240, 240));
  canvas.add_component<Complete::UIDirectionControl>();
  rb::Slider& slider = rb::ui::make_slider(canvas.transform(), "HealthSlider", rb::Vec2(0.5f, 0), rb::Vec2(0, -34),
                                           rb::Vec2(190, 26), rb::Color::green(), false);
  slider.interactable = false;
  for (auto* image : slider.game_object().get_components_in_children<rb::Image>(true)) image->raycast_target = false;
  health.m_Slider = &slider;
  if (slider.fill_rect) health.m_FillImage = slider.fill_rect->game_object().get_component<rb::Image>();
}

rb::GameObject& build_track_emitter(rb::Transform& root, const char* name, float x, rb::Rigidbody& body) {
  rb::GameObject& o = point(root, name, Vec3(x, 0.3f, -0.8f));
  auto& wheel = o.add_component<rb::WheelCollider>();
  wheel.set_radius(0.3f);
  wheel.set_suspension_distance(0.1f);
  o.add_component<WheelSkid>().rb = &body;
  return o;
}

// What a player's tank has beyond any tank: the driving component with its
// engine sounds, the boost's firing point and trail, the reversed-controls
// effect and the track marks.
void build_driving(rb::Transform& t, Complete::TankMovement& move, rb::Rigidbody& body, rb::AudioSource& engine) {
  rb::GameObject& speed_fire_point = point(t, "SpeedFireTransform", Vec3(0, kGunHeight, 2.15f));
  move.speed_fire_transform = &speed_fire_point.transform();
  move.m_MovementAudio = &engine;
  move.m_EngineIdling = sounds::get(sounds::kEngineIdle);
  move.m_EngineDriving = sounds::get(sounds::kEngineDrive);
  move.collision_clip = sounds::get(sounds::kTankCollision);
  move.collision_effect = contact_effect();
  move.drunk_color = rb::Color(0.62f, 0.9f, 0.25f, 1);
  move.speed_percent = tuning::kBoostShare;
  move.marks = skidmarks();
  move.skid1 = build_track_emitter(t, "LeftTrackMarks", -0.7f, body).get_component<WheelSkid>();
  move.skid2 = build_track_emitter(t, "RightTrackMarks", 0.7f, body).get_component<WheelSkid>();

  rb::ParticleSystem& speed = particle_child(t, "SpeedTrail", boost_trail_look(), Vec3(0, 0.35f, -1.15f), Vec3(-90, 0, 0));
  move.speed_particle = &speed.game_object();

  rb::ParticleSystem& drunk = particle_child(t, "DrunkEffect", drunk_look(), Vec3(0, 1.3f, 0));
  move.drunk_effect = &drunk.game_object();
}

// The gun's sound and flash, and every kind of shot the tank can fire.
void build_weapons(rb::Transform& t, Complete::TankShooting& shoot, rb::GameObject& fire_point) {
  rb::AudioSource& gun = audio(fire_point, sounds::kShotNormal);
  gun.set_volume(0.8f);
  gun.set_spatial(true);
  shoot.m_ShootingAudio = &gun;
  shoot.m_ChargingClip = sounds::get(sounds::kMagazineFull);
  shoot.m_FireClip = sounds::get(sounds::kShotNormal);
  shoot.m_laserclip = sounds::get(sounds::kLaser);
  shoot.m_bigclip = sounds::get(sounds::kShotBig);
  shoot.m_misilleclip = sounds::get(sounds::kMissileLaunch);
  shoot.aim = false;
  shoot.muzzle_flash = &particle_child(t, "MuzzleFlash", muzzle_flash_look(), Vec3(0, kGunHeight, 1.4f), kAlongZ);

  for (const Complete::WeaponRow& row : Complete::kWeaponRows) shoot.type.shells[row.kind] = shell_of(row.kind);
  shoot.type.Laser = &build_laser(t);
  rb::GameObject& launcher = point(t, "MissileLauncher", Vec3(0, 1.45f, 1.25f));
  launcher.set_tag("Shooter");
  auto& tracer = launcher.add_component<ShootImprovedTracer>();
  tracer.Miss = missile();
  tracer.Target_ = missile_marker();
  launcher.set_active(false);
  shoot.type.Guided = &tracer;
}

// Smoke and fire as the tank loses health, the flash of a hit and the sign
// of healing.
void build_damage_effects(rb::Transform& t, Complete::TankHealth& health) {
  rb::ParticleSystem& smoke = particle_child(t, "Smoke", smoke_look(), Vec3(0, 1.1f, -0.35f));
  health.smoke = &smoke.game_object();
  smoke.game_object().set_active(false);
  rb::ParticleSystem& fire = particle_child(t, "Fire", fire_look(), Vec3(0, 0.9f, 0.1f));
  health.fire = &fire.game_object();
  fire.game_object().set_active(false);
  health.red_flash = &particle_child(t, "HitFlash", hit_flash_look(), Vec3(0, 0.8f, 0));
  rb::ParticleSystem& heal_fx = particle_child(t, "HealIndicator", heal_look(), Vec3(0, 0.6f, 0));
  health.health_plus = &heal_fx.game_object();
  heal_fx.game_object().set_active(false);
}

}  // namespace

void build_tank(rb::GameObject& root, bool driven_by_player) {
  rb::Transform& t = root.transform();
  auto& body = root.add_component<rb::Rigidbody>();
  body.set_mass(kTankMass);
  body.set_drag(kTankDrag);
  body.set_angular_drag(5);
  body.set_constraints(rb::RigidbodyConstraints::FreezePositionY | rb::RigidbodyConstraints::FreezeRotationX |
                       rb::RigidbodyConstraints::FreezeRotationZ);
  auto& hull_collider = root.add_component<rb::BoxCollider>(kBodySize, Vec3(0, kBodySize.y / 2, 0));
  hull_collider.set_friction(0);
  rb::AudioSource& engine = audio(root, sounds::kEngineIdle, true, true);
  engine.set_volume(0.45f);
  engine.set_spatial(true);
  engine.set_own_loop_phase(true);

  // Created in this order on every tank: the driving first, when there is one.
  Complete::TankMovement* move = driven_by_player ? &root.add_component<Complete::TankMovement>() : nullptr;
  auto& shoot = root.add_component<Complete::TankShooting>();
  auto& health = root.add_component<Complete::TankHealth>();

  build_lamp(root, build_body(t));
  shoot.muzzle = build_muzzles(t);

  // Firing points: the normal gun's and the larger shells' (a player's tank
  // has a third for the speed boost, see build_driving). A physics step
  // places the driving tank before it moves a new shell, so each point lies
  // beyond the body by the shell's radius plus one step of the tank's drive
  // (0.24 at 12, 0.36 boosted).
  rb::GameObject& fire_point = point(t, "FireTransform", Vec3(0, kGunHeight, kFirePointZ));
  rb::GameObject& big_fire_point = point(t, "BigFireTransform", Vec3(0, kGunHeight, 1.85f));
  shoot.m_FireTransform = &fire_point.transform();
  shoot.big_FireTransform = &big_fire_point.transform();

  build_weapons(t, shoot, fire_point);

  if (move) build_driving(t, *move, body, engine);

  // Health.
  build_health_bar(t, health);
  for (const auto& e : tank_explosions()) health.m_ExplosionPrefab.push_back(e);
  health.big_tank_particle = big_tank_explosion();
  health.bomb_tank_particle = bomb_tank_explosion();
  health.defence = sounds::get(sounds::kHit);
  health.ice_defence = sounds::get(sounds::kHitIce);
  health.hearth_clip = sounds::get(sounds::kHeal);

  build_damage_effects(t, health);
  health.wreck_mark = wreck_mark();
  root.add_component<BodyFlash>();

  // The marker over the tank, in the player's colour like the rest of it.
  rb::GameObject& marker = point(t, "Marker", Vec3(0, 2.1f, 0));
  solid(marker.transform(), "Arrow", look().marker, tank_paint(), Vec3(0), Vec3(180, 45, 0));
  health.arrow_canvas = &marker;

  root.set_layer_recursive(rb::Layers::kPlayers);
  // What the computer tanks' sight takes for a player.
  root.set_tag("Player");
}

// The menu's preview: the same body and guns, nothing that drives, fires or
// collides. Only the normal gun shows at first.
namespace {
void build_preview_tank(rb::GameObject& root) {
  build_body(root.transform());
  const Complete::TankShooting::muzzles m = build_muzzles(root.transform());
  for (const rb::Ref<rb::GameObject>& gun : m.models)
    if (gun && gun.get() != m.normal().get()) gun->set_active(false);
}
}  // namespace

rb::Template make_tank_template() {
  return rb::Template("CompleteTank", [](rb::GameObject& root) { build_tank(root, true); });
}
rb::Template make_preview_tank_template() { return rb::Template("PreviewTank", build_preview_tank); }

}  // namespace content::templates
