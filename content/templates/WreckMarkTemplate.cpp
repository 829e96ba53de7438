// The burnt patch a destroyed tank leaves on the ground: charcoal in the
// middle, a ragged brown rim and a few scorch streaks thrown outwards,
// lying just above the ground (under the track marks' height) and lit like
// the ground, so it reads by day and is dark at night.
#include <algorithm>
#include <cmath>

#include "content/templates/TemplateMakers.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"

namespace content::templates {

namespace {

constexpr float kMarkSize = 3.6f;      // across, in world units: a tank and a half
constexpr float kMarkHeight = 0.015f;  // above the ground

// Smooth in [0, 1].
float ease(float e) {
  e = std::clamp(e, 0.0f, 1.0f);
  return e * e * (3 - 2 * e);
}

std::shared_ptr<rb::Texture> scorch_texture() {
  constexpr int n = 96;
  auto t = rb::Texture::make(n, n, rb::Color::clear());
  t->name = "wreck mark";
  t->wrap = rb::TextureWrap::Clamp;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
      const float r = std::sqrt(dx * dx + dy * dy);
      const float a = std::atan2(dy, dx);
      // A ragged rim from a few fixed waves round the circle, and streaks.
      const float rim = 0.62f + 0.07f * std::sin(3 * a + 0.4f) + 0.05f * std::sin(7 * a + 1.9f) +
                        0.03f * std::sin(13 * a + 0.7f);
      const float streak = std::pow(std::max(0.0f, std::sin(5 * a + 0.9f * std::sin(2 * a))), 8.0f);
      const float reach = rim + 0.3f * streak;
      const float alpha = ease((reach - r) / 0.18f) * (0.55f + 0.4f * ease((rim * 0.7f - r) / 0.3f));
      // Black at the heart, warming to brown soot at the rim.
      const float k = ease(r / rim);
      const rb::Color c(0.05f + 0.13f * k, 0.045f + 0.08f * k, 0.04f + 0.04f * k, alpha);
      t->set_pixel(x, y, c);
    }
  return t;
}

}  // namespace

rb::Template make_wreck_mark() {
  return rb::Template("WreckMark", [](rb::GameObject& root) {
    static const std::shared_ptr<rb::Mesh> mesh = rb::Mesh::plane(rb::Vec2(1));
    static const std::shared_ptr<rb::Material> material = [] {
      auto m = rb::Material::make(rb::Color::white(), rb::ShadingMode::Lit, rb::BlendMode::Alpha);
      m->main_texture = scorch_texture();
      m->name = "WreckMark";
      return m;
    }();
    auto& patch = rb::GameObject::create("Scorch", &root.transform());
    patch.transform().set_local_position(rb::Vec3(0, kMarkHeight, 0));
    patch.transform().set_local_scale(rb::Vec3(kMarkSize, 1, kMarkSize));
    auto& r = patch.add_component<rb::MeshRenderer>(mesh, material);
    r.cast_shadows = false;
  });
}

}  // namespace content::templates
