/*
 * Paints the menu's background pictures in software, all from one maze, told apart by their
 * colours and a variant number. The public function builds the sprite list on its first call, but
 * each texture gets only a callback, and the drawing happens when that runs. It lays down ground,
 * walls, shot path and tanks, then dims the lot. Later drawing covers earlier, so the order of the
 * steps is the layering.
 */
#include "content/icons/Backdrops.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/Colour.h"
#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace content::icons {

namespace {

using rb::Color;
using rb::Vec2;

struct Theme {
  const char* name;
  Color ground, ground_b, wall, wall_top, tank1, tank2, shot;
};

// A cheap repeatable grain for the ground.
float grain(int x, int y) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// The maze, in cells of 30 pixels: '#' a wall block.
constexpr const char* kMaze[] = {
    "################",
    "#..............#",
    "#..##.....##...#",
    "#...#..#...#...#",
    "#......#.......#",
    "#.##.......###.#",
    "#....#..#......#",
    "#..###..#..#...#",
    "#..........#...#",
    "################",
};
constexpr int kCell = 30;

class Canvas {
 public:
  explicit Canvas(rb::Texture& t) : t_(t) {}
  void blend(int x, int y, Color c, float a) {
    if (x < 0 || y < 0 || x >= t_.width() || y >= t_.height() || a <= 0) return;
    const Color d = t_.get_pixel(x, y);
    // The colour's own alpha is ignored; opacity comes from `a` alone.
    t_.set_pixel(x, y, rb::color_lerp(d, Color(c.r, c.g, c.b, 1), std::min(1.0f, a)));
  }
  // A filled shape given by a signed distance (pixels), anti-aliased.
  template <class D>
  void shape(Vec2 lo, Vec2 hi, Color c, float a, D&& dist) {
    // One pixel is added on each side because the soft edge reaches half a pixel past the shape.
    for (int y = static_cast<int>(lo.y) - 1; y <= static_cast<int>(hi.y) + 1; ++y)
      for (int x = static_cast<int>(lo.x) - 1; x <= static_cast<int>(hi.x) + 1; ++x) {
        const float d = dist(Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
        // Half coverage on the outline itself, full from 0.5 pixels inside, none from 0.5 pixels
        // outside.
        blend(x, y, c, a * std::clamp(0.5f - d, 0.0f, 1.0f));
      }
  }
  void disc(Vec2 c, float r, Color col, float a = 1) {
    shape(c - Vec2(r), c + Vec2(r), col, a, [&](Vec2 p) { return glm::length(p - c) - r; });
  }
  // A box of half size `half` turned by `deg` degrees.
  void box(Vec2 c, Vec2 half, float deg, Color col, float a = 1) {
    const float s = std::sin(deg * rb::kDeg2Rad), k = std::cos(deg * rb::kDeg2Rad);
    const float reach = glm::length(half);
    shape(c - Vec2(reach), c + Vec2(reach), col, a, [&](Vec2 p) {
      const Vec2 q = p - c;
      // The point in the box's own axes, folded into one quadrant: outside, the distance is the
      // length of the positive part; inside, minus the distance to the nearest side.
      const Vec2 l(std::fabs(q.x * k + q.y * s) - half.x, std::fabs(-q.x * s + q.y * k) - half.y);
      return glm::length(glm::max(l, Vec2(0))) + std::min(std::max(l.x, l.y), 0.0f);
    });
  }

 private:
  rb::Texture& t_;
};

void tank(Canvas& c, Vec2 at, float deg, Color body) {
  const Color dark(body.r * 0.55f, body.g * 0.55f, body.b * 0.55f, 1);
  c.box(at + Vec2(3, 4), {12, 10}, deg, Color(0, 0, 0, 1), 0.3f);  // shadow
  c.box(at, {12, 10}, deg, dark);
  c.box(at, {10, 7}, deg, body);
  const float r = deg * rb::kDeg2Rad;
  const Vec2 fwd(std::cos(r), std::sin(r));
  // The barrel spans 2 to 20 pixels ahead of the centre; the turret disc, drawn after it, hides
  // its inner end.
  c.box(at + fwd * 11.0f, {9, 2}, deg, dark);
  c.disc(at, 5.5f, Color(std::min(1.0f, body.r * 1.15f), std::min(1.0f, body.g * 1.15f), std::min(1.0f, body.b * 1.15f), 1));
}

// A shell's path bouncing off walls, as fading dots.
void trail(Canvas& c, const std::vector<Vec2>& corners, Color col) {
  // Carried on across the corners, so the dots grow steadily more opaque over the whole path, from
  // 0.35 at the start to about 0.67 after the 387 pixels of the path in paint().
  float along = 0;
  for (size_t i = 1; i < corners.size(); ++i) {
    const Vec2 a = corners[i - 1], b = corners[i];
    const float len = glm::length(b - a);
    // A leg of zero length skips the loop, so s / len never divides by zero.
    for (float s = 0; s < len; s += 9, along += 9) c.disc(a + (b - a) * (s / len), 1.6f, col, 0.35f + 0.5f * (along / 600));
  }
  c.disc(corners.back(), 4, col);
}

void paint(rb::Texture& t, const Theme& th, int variant) {
  rb::Texture* tex = &t;
  Canvas c(t);
  for (int y = 0; y < kBackdropHeight; ++y)
    for (int x = 0; x < kBackdropWidth; ++x) {
      // Halving the coordinates makes each speck two pixels square.
      const float g = grain(x / 2 + variant * 7, y / 2);
      tex->set_pixel(x, y, rb::color_lerp(th.ground, th.ground_b, g * 0.8f));
    }
  // Walls, then their lit tops, shifted per picture so each shows another corner.
  for (int row = 0; row < 10; ++row)
    for (int col = 0; col < 16; ++col) {
      // The maze wraps round sideways: variant 1 has maze column 5 at its left edge and column 4
      // at its right.
      const int src = (col + variant * 5) % 16;
      if (kMaze[row][src] != '#') continue;
      // Rows are centred on multiples of 30, so the picture's edge cuts the first and last in half
      // and ten rows fit 270 pixels.
      const Vec2 centre(static_cast<float>(col * kCell + kCell / 2), static_cast<float>(row * kCell - 15 + kCell / 2));
      // The shadow falls right and down, onto cells visited later; their walls cover it, so it
      // stays only on open ground.
      c.box(centre + Vec2(4, 5), Vec2(kCell / 2.0f), 0, Color(0, 0, 0, 1), 0.25f);
      c.box(centre, Vec2(kCell / 2.0f), 0, th.wall);
      c.box(centre - Vec2(1, 2), Vec2(kCell / 2.0f - 3), 0, th.wall_top);
    }
  const float turn = 25.0f * static_cast<float>(variant);
  trail(c, {{110, 130}, {210, 40}, {330, 150}, {390, 95}}, th.shot);
  tank(c, {95, 140}, -40 + turn, th.tank1);
  tank(c, {395, 190}, 200 - turn, th.tank2);
  // Dimmed, darker towards the edges, so white text reads on it.
  for (int y = 0; y < kBackdropHeight; ++y)
    for (int x = 0; x < kBackdropWidth; ++x) {
      const Vec2 q((static_cast<float>(x) / kBackdropWidth - 0.5f) * 1.6f, static_cast<float>(y) / kBackdropHeight - 0.5f);
      // 0.62 in the middle. At a corner q is about (0.8, 0.5), 0.89 * 1.6 is capped at 1, and k
      // drops to 0.62 * 0.45 = 0.28.
      const float k = 0.62f * (1 - 0.55f * std::min(1.0f, glm::dot(q, q) * 1.6f));
      const Color p = tex->get_pixel(x, y);
      tex->set_pixel(x, y, Color(p.r * k, p.g * k, p.b * k, 1));
    }
}

// Painted when first drawn: the menu shows one picture at a time, so the
// first frame paints one, not all three.
std::shared_ptr<rb::Texture> backdrop(const Theme& th, int variant) {
  // The theme is copied into the callback because the table it comes from is a local, gone by the
  // time the painting runs.
  auto tex = rb::Texture::make_deferred(kBackdropWidth, kBackdropHeight,
                                        [th, variant](rb::Texture& t) { paint(t, th, variant); });
  tex->name = std::string("backdrop_") + th.name;
  tex->wrap = rb::TextureWrap::Clamp;
  return tex;
}

}  // namespace

const std::vector<rb::SpritePtr>& backdrops() {
  static const std::vector<rb::SpritePtr> made = [] {
    const Theme themes[] = {
        {"ice", {0.78f, 0.88f, 0.95f, 1}, {0.9f, 0.95f, 1, 1}, {0.45f, 0.62f, 0.8f, 1}, {0.7f, 0.84f, 0.96f, 1},
         {0.16f, 0.45f, 0.95f, 1}, {0.92f, 0.22f, 0.2f, 1}, {1, 1, 1, 1}},
        {"dust", {0.82f, 0.68f, 0.46f, 1}, {0.9f, 0.78f, 0.55f, 1}, {0.55f, 0.38f, 0.24f, 1}, {0.72f, 0.52f, 0.33f, 1},
         {0.16f, 0.45f, 0.95f, 1}, {0.92f, 0.22f, 0.2f, 1}, {1, 0.95f, 0.7f, 1}},
        {"forest", {0.3f, 0.52f, 0.26f, 1}, {0.38f, 0.6f, 0.3f, 1}, {0.2f, 0.3f, 0.16f, 1}, {0.33f, 0.45f, 0.24f, 1},
         {0.16f, 0.45f, 0.95f, 1}, {0.92f, 0.22f, 0.2f, 1}, {1, 0.92f, 0.5f, 1}},
    };
    std::vector<rb::SpritePtr> out;
    int variant = 0;
    for (const Theme& th : themes) out.push_back(rb::Sprite::whole(backdrop(th, variant++), th.name));
    return out;
  }();
  return made;
}

}  // namespace content::icons
