#pragma once
// The tank colours players pick from on the colour screens. Entries 12 and
// 13 are where the two players start (the blue and red of a first match).
// Every pair stays apart for players with red-green or blue-yellow colour
// blindness too, not only by hue but by lightness.
#include <vector>

#include "platform/core/Colour.h"

namespace content::menu {

const std::vector<rb::Color>& tank_palette();

}  // namespace content::menu
