/*
 * Collects quads and triangles into shared vertex and index lists, cut into draw commands. A shape
 * that is not fully transparent first goes through use(), which extends the last command or opens
 * a new one, and then appends its vertices and indices.
 */
#include "platform/ui/UiMesh.h"

#include <algorithm>

namespace rb {

namespace {
// Clamps, then rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128.
uint32_t byte(float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

uint32_t UiMeshBuilder::pack(const Color& c) {
  return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

void UiMeshBuilder::clear() {
  vertices_.clear();
  indices_.clear();
  commands_.clear();
  canvas_ = 0;
}

// Must run before the shape's indices are appended, as a new command starts at the current end of
// the index list.
void UiMeshBuilder::use(const std::shared_ptr<Texture>& tex, uint32_t n) {
  if (commands_.empty() || commands_.back().texture != tex || commands_.back().canvas != canvas_)
    commands_.push_back({tex, static_cast<uint32_t>(indices_.size()), 0, canvas_});
  commands_.back().index_count += n;
}

void UiMeshBuilder::quad(Vec2 ll, Vec2 lr, Vec2 ur, Vec2 ul, Vec4 uv, const Color& c,
                         const std::shared_ptr<Texture>& tex) {
  if (c.a <= 0) return;
  use(tex, 6);
  const uint32_t base = static_cast<uint32_t>(vertices_.size());
  const uint32_t col = pack(c);
  // Positions run up while v runs down, so the lower corners take uv.w.
  vertices_.push_back({ll, {uv.x, uv.w}, col});
  vertices_.push_back({lr, {uv.z, uv.w}, col});
  vertices_.push_back({ur, {uv.z, uv.y}, col});
  vertices_.push_back({ul, {uv.x, uv.y}, col});
  const uint32_t idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
  indices_.insert(indices_.end(), idx, idx + 6);
}

void UiMeshBuilder::triangle(Vec2 a, Vec2 b, Vec2 c, Vec2 uva, Vec2 uvb, Vec2 uvc, const Color& col,
                             const std::shared_ptr<Texture>& tex) {
  if (col.a <= 0) return;
  use(tex, 3);
  const uint32_t base = static_cast<uint32_t>(vertices_.size());
  const uint32_t packed = pack(col);
  vertices_.push_back({a, uva, packed});
  vertices_.push_back({b, uvb, packed});
  vertices_.push_back({c, uvc, packed});
  indices_.insert(indices_.end(), {base, base + 1, base + 2});
}

}  // namespace rb
