// What the special shots carry beyond a plain ball: the ice block a frozen
// tank sits in (with its countdown), the shrapnel burst's ring of launch
// points (the shells that carry them are given theirs in WeaponTemplates.cpp).
#include <cmath>

#include "arena/BillBoard.h"
#include "content/sounds/Sounds.h"
#include "content/templates/TemplateMakers.h"
#include "content/templates/TemplateParts.h"
#include "content/templates/Templates.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "powerups/ice_mass.h"
#include "powerups/sharapnel_position.h"

namespace content::templates {

using namespace parts;
using rb::Vec3;
namespace sounds = content::sounds;

namespace {

constexpr int kShrapnelFragments = 8;
// The first crack comes a moment after the block closes.
constexpr float kIceFirstCrack = 0.15f;

void build_ice_block(rb::GameObject& root) {
  static const auto block = box(Vec3(2.5f, 1.7f, 2.7f), 0.25f);
  static const auto shard = box(Vec3(0.5f, 0.9f, 0.5f), 0.1f);
  static const auto ice = [] {
    auto m = rb::Material::make(rb::Color(0.62f, 0.88f, 1, 0.55f), rb::ShadingMode::Lit, rb::BlendMode::Alpha);
    m->name = "IceBlock";
    return m;
  }();
  rb::Transform& t = root.transform();
  solid(t, "Block", block, ice, Vec3(0, 0.85f, 0)).get_component<rb::MeshRenderer>()->cast_shadows = false;
  // A few shards poking out of the corners break the box's outline.
  const Vec3 corners[4] = {{1.1f, 1.2f, 1.2f}, {-1.15f, 1.0f, 1.1f}, {1.0f, 1.1f, -1.25f}, {-1.1f, 1.3f, -1.2f}};
  for (int i = 0; i < 4; ++i)
    solid(t, "Shard", shard, ice, corners[i], Vec3(20.0f - 10 * i, 35.0f * i, -15.0f + 12 * i))
        .get_component<rb::MeshRenderer>()->cast_shadows = false;

  rb::GameObject& count = point(t, "Countdown", Vec3(0, 2.0f, 0));
  auto& text = count.add_component<rb::TextMesh>();
  text.character_size = 2.4f;
  text.color = rb::Color(1, 1, 1, 1);
  text.text = "";
  count.add_component<BillBoard>();
  rb::AudioSource& tick = audio(count, sounds::kIceTick);
  tick.set_volume(0.8f);
  tick.set_spatial(true);

  auto& mass = root.add_component<ice_mass>();
  mass.timer_text = &text;
  mass.ice_touch = sounds::get(sounds::kIceCrack);
  mass.wait_time = kIceFirstCrack;
}

void build_shrapnel_burst(rb::GameObject& root) {
  rb::AudioSource& bang = audio(root, sounds::kShotBig);
  bang.set_volume(0.7f);
  bang.set_spatial(true);
  auto& ring = root.add_component<sharapnel_position>();
  ring.normal_ball = shrapnel_fragment();
  // Evenly round the ring, each point a little out from the centre so the
  // fragments do not start inside one another.
  for (int i = 0; i < kShrapnelFragments; ++i) {
    const float yaw = 360.0f * i / kShrapnelFragments;
    const float a = yaw * rb::kDeg2Rad;
    ring.pos.emplace_back(&point(root.transform(), "LaunchPoint", Vec3(std::sin(a), 0, std::cos(a)) * 0.55f,
                                 Vec3(0, yaw, 0))
                               .transform());
  }
  ring.source = &bang;
}

}  // namespace

rb::Template make_ice_block() { return rb::Template("IceMass", build_ice_block); }
rb::Template make_shrapnel_burst() { return rb::Template("SharapnelPosition", build_shrapnel_burst); }

}  // namespace content::templates
