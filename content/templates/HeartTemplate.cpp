/*
 * Builds the heart pickup from shared parts and hands out one template for it. The build function
 * puts the trigger and heart_model on the root and the visible shape on a child, then gives
 * heart_model its lifetime and its particles.
 */
#include "common/Tuning.h"
#include "content/templates/HeartTemplate.h"

#include "content/templates/TemplateParts.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "waves/heart_model.h"

namespace content::templates {

using namespace parts;
using rb::Vec3;

namespace {

constexpr float kHeight = 0.7f;
constexpr float kPickupRadius = 1.1f;

// The camera's screen up is world -x, so the lobes sit towards -x and the
// point towards +x.
void build_heart(rb::GameObject& root) {
  // Static, so the meshes and the material are made for the first heart and reused by later ones.
  static const auto lobe = sphere(0.42f, 14);
  static const auto point_part = box(Vec3(0.62f, 0.5f, 0.62f), 0.06f);
  static const auto red = [] {
    auto m = rb::Material::make(rb::Color(0.93f, 0.12f, 0.22f));
    m->emission = rb::Color(0.35f, 0.02f, 0.06f);
    return m;
  }();
  auto& model = point(root.transform(), "Heart", Vec3(0, kHeight, 0));
  // Scaling the child rather than the root flattens and widens the shape while the trigger keeps
  // its radius of 1.1.
  model.transform().set_local_scale(Vec3(1.6f, 0.9f, 1.6f));
  solid(model.transform(), "LobeLeft", lobe, red, Vec3(-0.18f, 0, -0.27f));
  solid(model.transform(), "LobeRight", lobe, red, Vec3(-0.18f, 0, 0.27f));
  // The 45 degree yaw turns a corner of the box towards +x: half the diagonal of 0.62 is about
  // 0.44, so the tip lies near x = 0.64 before scaling.
  solid(model.transform(), "Point", point_part, red, Vec3(0.2f, 0, 0), Vec3(0, 45, 0));

  auto& trigger = root.add_component<rb::SphereCollider>(kPickupRadius, Vec3(0, kHeight, 0));
  trigger.set_is_trigger(true);

  ParticleLook sparkle;
  sparkle.duration = 0.6f;
  // Does not start by itself; heart_model holds the system through shell.
  sparkle.play_on_awake = false;
  sparkle.lifetime = {0.4f, 0.8f};
  sparkle.speed = {1.5f, 3.5f};
  sparkle.size = {0.15f, 0.3f};
  sparkle.color = rb::Color(1, 0.45f, 0.55f);
  sparkle.color_b = rb::Color(1, 0.85f, 0.9f);
  sparkle.burst = 24;
  sparkle.radius = 0.5f;
  sparkle.blend = rb::BlendMode::Additive;

  auto& h = root.add_component<heart_model>();
  h.dead_time = tuning::kHeartLifetime;
  h.shell = &particle_child(root.transform(), "Sparkle", sparkle, Vec3(0, kHeight, 0));
}

}  // namespace

const rb::Template& heart() {
  static const rb::Template t("Heart", build_heart);
  return t;
}

}  // namespace content::templates
