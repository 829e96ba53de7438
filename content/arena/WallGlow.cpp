#include "content/arena/WallGlow.h"

#include "arena/scence_type.h"
#include "platform/core/EventLog.h"
#include "platform/render/Light.h"

namespace content::arena {

void WallGlow::on_late_frame() {
  // Without a sun (none yet) the walls stay as they are lit.
  const rb::Light* sun = rb::Light::sun();
  const float k = theme && sun ? strength * (1 - sun->sun_factor()) : 0;
  if (k == shown_) return;
  if ((k > 0) != (shown_ > 0)) rb::EventLog::emit("wall_glow", {{"on", k > 0}});
  shown_ = k;
  // The materials are shared by every wall of their theme.
  for (const auto& m : {theme->wall_material.ice, theme->wall_material.dust, theme->wall_material.forest})
    if (m) m->emission = rb::Color(m->color.r * k, m->color.g * k, m->color.b * k);
}

}  // namespace content::arena
