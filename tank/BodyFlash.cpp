/*
 * Lights the tank's lit, solid parts through their emission, fades them from on_frame, and puts
 * the stored emission back at the end or when the component is disabled.
 */
#include "tank/BodyFlash.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"

void BodyFlash::flash() {
  // A running flash must be undone first, or its half-faded glow would be stored as the parts'
  // resting emission.
  finish();
  // The parts showing now: the gun in use, not the ones put away.
  for (rb::MeshRenderer* r : game_object().get_components_in_children<rb::MeshRenderer>()) {
    const rb::Material& m = r->drawn_material();
    if (m.shading != rb::ShadingMode::Lit || m.blend != rb::BlendMode::Opaque) continue;
    parts_.push_back({r, r->material()->emission});
  }
  left_ = duration > 0 ? duration : 0;
  glow(1);
}

void BodyFlash::on_frame() {
  if (left_ <= 0) return;
  left_ -= rb::Time::delta_time();
  if (left_ <= 0) finish();
  else glow(left_ / duration);
}

void BodyFlash::on_disabled() { finish(); }

void BodyFlash::glow(float k) {
  k = std::clamp(k, 0.0f, 1.0f);
  for (const Part& p : parts_)
    if (p.renderer) p.renderer->material()->emission = rb::color_lerp(p.rest, color, k);
}

void BodyFlash::finish() {
  glow(0);
  parts_.clear();
  left_ = 0;
}
