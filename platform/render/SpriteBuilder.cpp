/*
 * Turns particles, billboards, lines and text into quads in one shared vertex and index list, with
 * at most one batch per component added. begin() must come first: it empties the lists and stores
 * the camera axes that the later calls build on. Each add() opens a batch, appends its quads and
 * closes it again, so a batch is a continuous run of indices. Particles, billboards and lines are
 * turned to the camera, while text lies in its own transform's plane.
 */
#include "platform/render/SpriteBuilder.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/core/GameObject.h"
#include "platform/render/BillboardRenderer.h"
#include "platform/render/Font.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"

namespace rb {

namespace {
// Adding 0.5 rounds to nearest: 0.5 becomes 128, and values outside 0 to 1 are clamped first.
uint8_t byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

// Red sits in the lowest byte, so opaque red is 0xFF0000FF.
uint32_t pack_rgba(const Color& c) {
  return static_cast<uint32_t>(byte(c.r)) | static_cast<uint32_t>(byte(c.g)) << 8 |
         static_cast<uint32_t>(byte(c.b)) << 16 | static_cast<uint32_t>(byte(c.a)) << 24;
}

void SpriteBuilder::begin(const Mat4& cam) {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  // cam is read as camera-to-world: its columns are right, up, forward and position. Normalizing
  // removes any scale, which would otherwise resize the sprites.
  cam_pos_ = Vec3(cam[3]);
  cam_right_ = glm::normalize(Vec3(cam[0]));
  cam_up_ = glm::normalize(Vec3(cam[1]));
  cam_fwd_ = glm::normalize(Vec3(cam[2]));
}

void SpriteBuilder::open_batch(const Texture* tex, BlendMode blend, Vec3 where, bool lit) {
  SpriteBatch b;
  b.lit = lit;
  // The batch keeps a raw pointer, so the texture must live until the batch is drawn.
  b.texture = tex ? tex : Texture::white().get();
  // Blend modes other than Additive are drawn as Alpha.
  b.blend = blend == BlendMode::Additive ? BlendMode::Additive : BlendMode::Alpha;
  b.first_index = static_cast<uint32_t>(indices_.size());
  b.depth = depth_of(where);
  batches_.push_back(b);
}

// Works on the last batch, so each call must follow its own open_batch(). A batch that received no
// quads, for instance when every particle has size zero, is dropped.
void SpriteBuilder::close_batch() {
  SpriteBatch& b = batches_.back();
  b.index_count = static_cast<uint32_t>(indices_.size()) - b.first_index;
  if (b.index_count == 0) batches_.pop_back();
}

// a and b take colour ca, c and d take cb, which lets a line fade along its length. With 8
// vertices already present, the indices are 8, 9, 10 and 8, 10, 11.
void SpriteBuilder::quad4(Vec3 a, Vec3 b, Vec3 c, Vec3 d, uint32_t ca, uint32_t cb, Vec2 uva, Vec2 uvb, Vec2 uvc,
                          Vec2 uvd) {
  const uint32_t base = static_cast<uint32_t>(vertices_.size());
  vertices_.push_back({a, ca, uva});
  vertices_.push_back({b, ca, uvb});
  vertices_.push_back({c, cb, uvc});
  vertices_.push_back({d, cb, uvd});
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// r and u are half the quad's width and height as vectors from the centre c. The corners go bottom
// left, bottom right, top right, top left.
void SpriteBuilder::quad(Vec3 c, Vec3 r, Vec3 u, uint32_t rgba, Vec4 uv) {
  // uv = (u0, v0) top-left, (u1, v1) bottom-right; v runs down the image.
  quad4(c - r - u, c + r - u, c + r + u, c - r + u, rgba, rgba, {uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y},
        {uv.x, uv.y});
}

void SpriteBuilder::add(const ParticleSystem& ps) {
  const auto& list = ps.particles();
  if (list.empty()) return;
  const Texture* tex = ps.texture ? ps.texture.get() : Texture::soft_circle().get();
  open_batch(tex, ps.blend, ps.transform().drawn_position(), ps.lit);
  // Alpha-blended particles are drawn back to front; additive ones need no order.
  std::vector<uint32_t> order(list.size());
  // Sorts indices rather than particles, because the system's list is read-only here. where[]
  // stays parallel to that list, so one index serves both.
  std::iota(order.begin(), order.end(), 0u);
  std::vector<Vec3> where(list.size());
  const bool local = ps.simulation_space == SimulationSpace::Local;
  const Mat4& drawn = ps.transform().drawn_to_world();
  for (size_t i = 0; i < list.size(); ++i)
    where[i] = local ? Vec3(drawn * Vec4(list[i].position, 1)) : ps.world_position(list[i]);
  if (ps.blend != BlendMode::Additive)
    std::sort(order.begin(), order.end(),
              [&](uint32_t a, uint32_t b) { return depth_of(where[a]) > depth_of(where[b]); });
  for (uint32_t i : order) {
    const Particle& p = list[i];
    const float half = ps.current_size(p) * 0.5f;
    // Written as a negation so that a NaN size is skipped too.
    if (!(half > 0)) continue;
    const float a = p.rotation * kDeg2Rad;
    // Rotates the camera's right and up axes within the view plane: at 90 degrees r points along
    // up and u along minus right.
    const Vec3 r = (cam_right_ * std::cos(a) + cam_up_ * std::sin(a)) * half;
    const Vec3 u = (cam_up_ * std::cos(a) - cam_right_ * std::sin(a)) * half;
    quad(where[i], r, u, pack_rgba(ps.current_color(p)));
  }
  close_batch();
}

void SpriteBuilder::add(const BillboardRenderer& b) {
  const Transform& t = b.transform();
  const Vec3 scale = t.lossy_scale();
  // A negative scale would otherwise give a negative half size and the billboard would be skipped
  // below.
  const Vec2 half = b.size * Vec2(std::abs(scale.x), std::abs(scale.y)) * 0.5f;
  if (!(half.x > 0) || !(half.y > 0)) return;
  const Vec3 at = t.drawn_position();
  open_batch(b.texture ? b.texture.get() : Texture::soft_circle().get(), b.blend, at, false);
  const float a = b.rotation * kDeg2Rad;
  const Vec3 r = (cam_right_ * std::cos(a) + cam_up_ * std::sin(a)) * half.x;
  const Vec3 u = (cam_up_ * std::cos(a) - cam_right_ * std::sin(a)) * half.y;
  quad(at, r, u, pack_rgba(b.color));
  close_batch();
}

void SpriteBuilder::add(const LineRenderer& line) {
  const auto& pts = line.positions();
  if (pts.size() < 2) return;
  std::vector<Vec3> w(pts.size());
  const Mat4& to_world = line.transform().drawn_to_world();
  for (size_t i = 0; i < pts.size(); ++i) w[i] = line.use_world_space ? pts[i] : Vec3(to_world * Vec4(pts[i], 1));
  float total = 0;
  // Fixed before any quad is made, since widths, colours and u all depend on the fraction of the
  // whole length.
  for (size_t i = 1; i < w.size(); ++i) total += glm::length(w[i] - w[i - 1]);
  // Rejects lines with no length, which would divide by zero below, and those with NaN or infinite
  // points.
  if (!(total > 1e-6f) || !std::isfinite(total)) return;

  const Material* m = line.material.get();
  // A line without a material is additive, untextured, untinted and unlit.
  const BlendMode blend = m ? m->blend : BlendMode::Additive;
  const Texture* tex = m && m->main_texture ? m->main_texture.get() : nullptr;
  const Color tint = m ? m->color : Color::white();
  auto colour_at = [&](float k) {
    Color c = color_lerp(line.start_color, line.end_color, k);
    return pack_rgba({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
  };
  // One depth stands for the whole line, taken midway between its two ends whatever path it
  // follows.
  open_batch(tex, blend, (w.front() + w.back()) * 0.5f, m && m->shading == ShadingMode::Lit);
  float run = 0;
  for (size_t i = 1; i < w.size(); ++i) {
    const Vec3 a = w[i - 1], b = w[i];
    const Vec3 seg = b - a;
    const float len = glm::length(seg);
    // Too short to have a usable direction; dividing by len could give NaN.
    if (len < 1e-6f) continue;
    // Sideways across the segment as the camera sees it.
    Vec3 side = glm::cross(seg / len, cam_fwd_);
    // A segment pointing straight along the view has no sideways direction, so the camera's right
    // is used.
    if (glm::length(side) < 1e-6f) side = cam_right_;
    side = glm::normalize(side);
    // Segments of length 1 and 3 cover k from 0 to 0.25 and 0.25 to 1. With widths 0.2 to 0.4, the
    // joint is 0.25 wide, so w1 there is 0.125.
    const float k0 = run / total, k1 = (run + len) / total;
    run += len;
    const float w0 = lerp(line.start_width, line.end_width, k0) * 0.5f;
    const float w1 = lerp(line.start_width, line.end_width, k1) * 0.5f;
    quad4(a - side * w0, a + side * w0, b + side * w1, b - side * w1, colour_at(k0), colour_at(k1), {k0, 1},
          {k0, 0}, {k1, 0}, {k1, 1});
  }
  close_batch();
}

void SpriteBuilder::add(TextMesh& tm) {
  if (tm.text.empty() || !(tm.character_size > 0)) return;
  auto font = Font::get(tm.font, tm.font_size);
  const TextAlign align = tm.alignment == TextAlignment::Left     ? TextAlign::Left
                          : tm.alignment == TextAlignment::Center ? TextAlign::Center
                                                                  : TextAlign::Right;
  const TextLayout l = font->layout(tm.text, static_cast<float>(font->pixel_height()), align);
  if (l.glyphs.empty() || !(l.line_height > 0)) return;
  // Makes one line of text character_size units high: a line height of 40 pixels and size 1 give
  // 0.025 units per pixel.
  const float s = tm.character_size / l.line_height;  // pixels to local units
  // The anchor counts row by row, three to a row: 5 gives column 2 (right) and row 1 (middle).
  const int a = static_cast<int>(tm.anchor);
  const float ax = (a % 3) * 0.5f * l.size.x;        // left, centre, right
  const float ay = (a / 3) * 0.5f * l.size.y;        // upper, middle, lower
  const Mat4& m = tm.transform().drawn_to_world();
  // Layout pixels run down while local y runs up, hence ay - py. Subtracting the anchor puts that
  // point of the text at the transform's origin.
  auto to_world = [&](float px, float py) { return Vec3(m * Vec4((px - ax) * s, (ay - py) * s, 0, 1)); };
  // All glyphs come from the one atlas, so a whole text fits in a single batch.
  open_batch(font->atlas().get(), BlendMode::Alpha, Vec3(m[3]), tm.lit);
  const uint32_t c = pack_rgba(tm.color);
  for (const PlacedGlyph& g : l.glyphs)
    quad4(to_world(g.min.x, g.max.y), to_world(g.max.x, g.max.y), to_world(g.max.x, g.min.y),
          to_world(g.min.x, g.min.y), c, c, {g.uv_min.x, g.uv_max.y}, {g.uv_max.x, g.uv_max.y},
          {g.uv_max.x, g.uv_min.y}, {g.uv_min.x, g.uv_min.y});
  close_batch();
}

}  // namespace rb
