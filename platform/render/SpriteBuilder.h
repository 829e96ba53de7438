#pragma once
// Builds the camera-facing geometry of one frame on the CPU: particle
// quads, billboards, line ribbons and the glyph quads of text meshes. Each
// item becomes one batch (a texture, a blend mode and a depth to sort by);
// the drawing backend uploads the lot once and draws the batches sorted
// with the transparent meshes. Works headless, so it is tested directly.
#include <cstdint>
#include <vector>

#include "platform/core/Colour.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"

namespace rb {

class BillboardRenderer;
class LineRenderer;
class ParticleSystem;
class TextMesh;
class Texture;

struct SpriteVertex {
  Vec3 pos;
  uint32_t rgba;  // straight alpha, bytes r, g, b, a in memory
  Vec2 uv;
};

struct SpriteBatch {
  const Texture* texture = nullptr;  // never null once built
  BlendMode blend = BlendMode::Alpha;
  uint32_t first_index = 0, index_count = 0;
  float depth = 0;  // along the camera's forward, for back-to-front sorting
  bool lit = false; // tinted by the scene's light as if facing up
};

uint32_t pack_rgba(const Color& c);

class SpriteBuilder {
 public:
  // The camera's placement: quads face it (its right and up axes).
  void begin(const Mat4& camera_to_world);

  void add(const ParticleSystem& ps);
  void add(const BillboardRenderer& b);
  void add(const LineRenderer& line);
  void add(TextMesh& text);  // lays the text out (fonts cache glyphs)

  const std::vector<SpriteVertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<SpriteBatch>& batches() const { return batches_; }
  int quad_count() const { return static_cast<int>(indices_.size() / 6); }

 private:
  void quad(Vec3 center, Vec3 right, Vec3 up, uint32_t rgba, Vec4 uv = {0, 0, 1, 1});
  void quad4(Vec3 a, Vec3 b, Vec3 c, Vec3 d, uint32_t ca, uint32_t cb, Vec2 uva, Vec2 uvb, Vec2 uvc, Vec2 uvd);
  void open_batch(const Texture* tex, BlendMode blend, Vec3 where, bool lit);
  void close_batch();
  float depth_of(Vec3 p) const { return glm::dot(p - cam_pos_, cam_fwd_); }

  Vec3 cam_pos_{0}, cam_right_{1, 0, 0}, cam_up_{0, 1, 0}, cam_fwd_{0, 0, 1};
  std::vector<SpriteVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<SpriteBatch> batches_;
};

}  // namespace rb
