#pragma once
// The look of the three arena themes: shared materials for walls, ground and
// border, the trail colours, and the decoration models. Materials are made
// once and shared by every arena, so a theme change costs a pointer swap.
#include <memory>

#include "arena/scence_type.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"

namespace content::arena {

// The trail material every arena's theme recolours (tank and shell trails
// draw with it).
const std::shared_ptr<rb::Material>& trail_material();

// Fills the theme component's per-theme records: materials, trail colours
// and shell-end sounds.
void fill_theme(scence_type& theme);

// One decoration of `kind` (ice, dust or forest) under `parent` at a local
// position; `variant` picks among the theme's models, `scale` sizes it.
void make_decoration(scence_type::types kind, rb::Transform& parent, rb::Vec3 position, unsigned variant,
                     float scale);

}  // namespace content::arena
