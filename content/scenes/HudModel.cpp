/*
 * Each late frame, matches the children to `follow` and their emission to the sun, then turns
 * screen fractions into a local position and scale under an orthographic main camera.
 */
#include "content/scenes/HudModel.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace content::scenes {

void HudModel::on_late_frame() {
  if (follow) {
    const bool shown = follow->active_in_hierarchy();
    for (rb::Transform* c : transform().children())
      if (c->game_object().active_self() != shown) c->game_object().set_active(shown);
  }
  glow();
  const rb::Camera* cam = rb::Camera::main();
  if (!cam || !cam->orthographic) return;
  const float half_h = cam->view_orthographic_size();
  const float half_w = half_h * cam->aspect();
  // With half_h 20 on a 16:9 view and height 0.04, a model unit becomes 0.04 * 2 * 20 = 1.6 units.
  const float scale = height * 2 * std::min(half_h, half_w);
  transform().set_local_position(
      rb::Vec3((screen.x * 2 - 1) * half_w, (screen.y * 2 - 1) * half_h, cam->near_clip + depth * scale));
  transform().set_local_scale(rb::Vec3(scale));
}

void HudModel::glow() {
  // Without a sun (no arena yet) the model stays as it is lit.
  const rb::Light* sun = rb::Light::sun();
  const float k = sun ? night_glow * (1 - sun->sun_factor()) : 0;
  // After k drops to 0, glowing_ lets one last pass through to write the emission back to black.
  if (k == 0 && !glowing_) return;
  glowing_ = k > 0;
  for (rb::MeshRenderer* r : game_object().get_components_in_children<rb::MeshRenderer>()) {
    rb::Material& m = *r->material();
    m.emission = rb::Color(m.color.r * k, m.color.g * k, m.color.b * k);
  }
}

}  // namespace content::scenes
