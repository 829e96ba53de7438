#include "powerups/ball_explation_color.h"

#include "arena/scence_type.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"

void ball_explation_color::on_created() {
  const scence_type* theme = scence_type::theme.get();
  // Before any arena has drawn a theme the effect keeps its own colours.
  if (!theme) return;
  const rb::Color c = theme->trail_color.of(theme->type);
  if (mat) mat->color = c;
  if (exp) {
    exp->start_color = c;
    exp->start_color_b = c;
  }
}
