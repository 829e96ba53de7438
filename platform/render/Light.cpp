/*
 * Keeps each light in a registry for its whole life, so the active lights and the sun are found by
 * scanning that list. Ambient light is scaled separately, by whatever sun factor the caller passes
 * in.
 */
#include "platform/render/Light.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/RenderRegistry.h"

namespace rb {

Light::Light(LightType t) : type(t) { RenderRegistry<Light>::add(this); }
Light::~Light() { RenderRegistry<Light>::remove(this); }

Vec3 Light::direction() const { return transform().forward(); }

float Light::sun_factor() const {
  // Full light once the sun stands 20 degrees up; none at the horizon.
  const float height = -direction().y;
  // A forward y of -0.17 gives 0.5; a light pointing upwards has a negative height and clamps to
  // 0.
  return std::clamp(height / 0.34f, 0.0f, 1.0f);
}

std::vector<Light*> Light::active_lights() {
  std::vector<Light*> out;
  for (Light* l : RenderRegistry<Light>::all())
    if (l->is_active_and_enabled()) out.push_back(l);
  return out;
}

Light* Light::sun() {
  Light* best = nullptr;
  // Only a strictly brighter light replaces the best, so the earlier of two equals stays.
  for (Light* l : RenderRegistry<Light>::all())
    if (l->type == LightType::Directional && l->is_active_and_enabled() && (!best || l->intensity > best->intensity))
      best = l;
  return best;
}

Color RenderSettings::ambient_light{0.42f, 0.45f, 0.52f, 1};
float RenderSettings::night_ambient = 0.22f;
Color RenderSettings::fog_color{0.5f, 0.6f, 0.7f, 1};
bool RenderSettings::fog = false;

Color RenderSettings::effective_ambient(float sun_factor) {
  // With night_ambient at 0.22, a factor of 0.5 leaves 0.22 + 0.78 * 0.5 = 0.61.
  const float k = night_ambient + (1 - night_ambient) * std::clamp(sun_factor, 0.0f, 1.0f);
  return {ambient_light.r * k, ambient_light.g * k, ambient_light.b * k, 1};
}

// Repeats the initial values above, so change both together.
void RenderSettings::reset() {
  ambient_light = {0.42f, 0.45f, 0.52f, 1};
  night_ambient = 0.22f;
  fog_color = {0.5f, 0.6f, 0.7f, 1};
  fog = false;
}

}  // namespace rb
