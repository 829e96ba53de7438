#pragma once
// The menu's slideshow pictures, drawn in code: a view from above into an
// arena of each theme (ice, dust, forest) with two tanks trading shots,
// dimmed so the menu reads over it.
#include <vector>

#include "platform/ui/Sprite.h"

namespace content::icons {

inline constexpr int kBackdropWidth = 480;
inline constexpr int kBackdropHeight = 270;

// Made once; later calls give the same pictures.
const std::vector<rb::SpritePtr>& backdrops();

}  // namespace content::icons
