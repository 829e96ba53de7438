#include "content/icons/AppIcon.h"

#include <algorithm>

#include "content/icons/IconPainter.h"

namespace content::icons {

using rb::Color;
using rb::Vec2;

std::shared_ptr<rb::Texture> app_icon(int size) {
  IconPainter p(size);
  // Small sizes keep only what reads: the tile, the tank and a thick path.
  const bool tiny = size <= 24;
  const float px = 1.0f / static_cast<float>(std::max(size, 1));

  // Tile: a dark arena floor with a light wall round it.
  p.rounded_rect({0.5f, 0.52f}, Vec2(0.47f), 0.16f, {0, 0, 0, 0.35f});
  p.rounded_rect({0.5f, 0.5f}, Vec2(0.47f), 0.16f, {0.86f, 0.88f, 0.93f, 1});
  p.rounded_rect({0.5f, 0.5f}, Vec2(0.47f - std::max(0.05f, 1.5f * px)), 0.12f, {0.16f, 0.24f, 0.3f, 1});

  // The shell's path: out of the barrel, off the right wall, and back up
  // towards the middle, the shell at its tip.
  const Color trail{1, 0.85f, 0.35f, 0.9f};
  const float w = tiny ? 0.04f : 0.022f;
  const Vec2 muzzle(0.5f, 0.36f), bounce(0.88f, 0.22f), shell(0.65f, 0.135f);
  const auto dashes = [&](Vec2 a, Vec2 b, int n) {
    for (int i = 0; i < n; ++i) {
      const float t0 = (static_cast<float>(i) + 0.2f) / static_cast<float>(n), t1 = t0 + 0.55f / static_cast<float>(n);
      p.capsule(a + (b - a) * t0, a + (b - a) * t1, w, trail);
    }
  };
  if (tiny) {
    p.capsule(muzzle + (bounce - muzzle) * 0.15f, bounce, w, trail);
    p.capsule(bounce, shell, w, trail);
  } else {
    dashes(muzzle, bounce, 5);
    dashes(bounce, shell, 3);
  }
  p.disc(shell, tiny ? 0.075f : 0.06f, {1, 1, 0.85f, 1}, {1, 0.6f, 0.2f, 1});

  // The tank, nose up: two tracks, the hull, the turret and its barrel.
  const Color track{0.12f, 0.12f, 0.14f, 1};
  p.rounded_rect({0.33f, 0.62f}, {0.08f, 0.22f}, 0.05f, track);
  p.rounded_rect({0.67f, 0.62f}, {0.08f, 0.22f}, 0.05f, track);
  if (!tiny)
    for (int i = 0; i < 6; ++i) {
      const float y = 0.44f + 0.072f * static_cast<float>(i);
      p.capsule({0.28f, y}, {0.38f, y}, 0.008f, {0.3f, 0.3f, 0.34f, 1});
      p.capsule({0.62f, y}, {0.72f, y}, 0.008f, {0.3f, 0.3f, 0.34f, 1});
    }
  p.rounded_rect({0.5f, 0.63f}, {0.15f, 0.19f}, 0.05f, {0.88f, 0.2f, 0.16f, 1});
  p.rounded_rect({0.5f, 0.6f}, {0.12f, 0.14f}, 0.04f, {0.98f, 0.34f, 0.26f, 1});
  p.capsule({0.5f, 0.6f}, muzzle, tiny ? 0.05f : 0.04f, {0.2f, 0.2f, 0.24f, 1});
  p.disc({0.5f, 0.62f}, 0.1f, {1, 0.5f, 0.42f, 1}, {0.72f, 0.14f, 0.12f, 1});
  if (!tiny) p.circle({0.47f, 0.59f}, 0.03f, {1, 1, 1, 0.5f});
  return p.finish("app icon");
}

}  // namespace content::icons
