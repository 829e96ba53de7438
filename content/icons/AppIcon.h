#pragma once
// The game's own icon (window, desktop menu, package): a tank seen from above
// on a rounded tile, its shell's path bouncing off the tile's wall. Drawn
// with the icon painter at any size, so every size is sharp.
#include <memory>

#include "platform/render/Texture.h"

namespace content::icons {

// The sizes the desktop's icon theme is given, in pixels.
inline constexpr int kAppIconSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

std::shared_ptr<rb::Texture> app_icon(int size);

}  // namespace content::icons
