#pragma once
// Lights at their object's transform. A directional light (the sun) shines
// along the transform's forward, so its Euler angles set the direction:
// (50, 330, 0) is a morning sun, (300, 0, 0) points up and lights nothing,
// which is night. Point lights (torches) fall off to zero at `range`.
#include <vector>

#include "platform/core/Colour.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rb {

enum class LightType { Directional, Point };

class Light : public Component {
 public:
  explicit Light(LightType type = LightType::Directional);
  ~Light() override;

  LightType type;
  Color color = Color::white();
  float intensity = 1;
  float range = 10;          // point lights
  bool shadows = true;       // directional lights only (the shadow map)
  float shadow_strength = 0.8f;

  // Unit vector the light travels along (directional lights).
  Vec3 direction() const;
  // How much the sun lights the ground, from 0 (at or below the horizon) to 1.
  float sun_factor() const;

  // Enabled lights on active objects, in creation order.
  static std::vector<Light*> active_lights();
  // The brightest enabled directional light, or null.
  static Light* sun();
};

// Scene-wide lighting. The ambient light dims with the sun: below the
// horizon only `night_ambient` of it remains, so torches stand out.
class RenderSettings {
 public:
  static Color ambient_light;      // default: a soft sky blue-grey
  static float night_ambient;      // fraction of ambient left at night
  // Kept for scenes that set them; the renderer draws no fog (a top-down
  // orthographic view has nothing far away to fade).
  static Color fog_color;
  static bool fog;
  // The ambient light actually applied, given the sun's factor.
  static Color effective_ambient(float sun_factor);
  static void reset();
};

}  // namespace rb
