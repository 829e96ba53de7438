#pragma once
// The drawing service: each frame it walks the enabled mesh renderers,
// lights, particle systems, line renderers, text meshes and billboards of
// active objects and draws them from the main camera, then calls the
// overlays (the interface) with the GL context current. Nothing here is
// needed headless: overlays are simply never called then.
//
// Overlays draw like this, once per frame, after the 3D scene:
//
//   static rb::OverlayBatch batch;   // kept: its GPU copy is reused
//   int id = rb::Renderer::add_overlay([](const rb::OverlayContext& ctx) {
//     // ctx.framebuffer_width/height: the pixel space of the vertices
//     batch.clear();
//     ... fill batch.vertices, batch.indices and one OverlayDraw per texture ...
//     rb::Renderer::draw_overlay(batch);
//   }, 100);
//
// Each draw_overlay call is drawn at once, in call order, so later calls
// cover earlier ones. A batch uploads only the bytes that differ from what
// it held when it was last drawn: an overlay that draws the same thing
// again uploads nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/GpuResource.h"

namespace rb {

class Texture;

// One vertex of the 2D overlay pass: screen pixels with the origin at the
// top left, texture coordinates with v down the image, straight-alpha colour
// (bytes r, g, b, a in memory). The same layout as the interface's vertices.
struct OverlayVertex {
  Vec2 pos;
  Vec2 uv;
  uint32_t rgba;
};

// A scissor rectangle in pixels, top-left origin; a width or height of 0 or
// less means no clipping.
struct OverlayClip {
  int x = 0, y = 0, width = 0, height = 0;
};

// A run of a batch's triangles drawn with one texture and clip.
struct OverlayDraw {
  const Texture* texture = nullptr;  // null: plain colour
  uint32_t first_index = 0, index_count = 0;
  OverlayClip clip;  // framebuffer pixels, top-left origin
};

// Triangles an overlay keeps from frame to frame (see the top of this file).
// The renderer keeps its GPU copy until the batch goes.
class OverlayBatch {
 public:
  OverlayBatch();
  ~OverlayBatch();
  OverlayBatch(const OverlayBatch&) = delete;
  OverlayBatch& operator=(const OverlayBatch&) = delete;

  // Empties the lists; the GPU copy stays for the next fill to compare with.
  void clear();
  // Appends a draw, or lengthens the last one when it has the same texture
  // and clip and its indices run straight on.
  void add_draw(const Texture* texture, uint32_t first_index, uint32_t index_count, OverlayClip clip = {});

  std::vector<OverlayVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<OverlayDraw> draws;
  // The space the positions are in: its size (zero: the framebuffer's
  // pixels) and whether y runs up from the lower-left corner, as the
  // interface's does, instead of down from the top left.
  Vec2 extent{0};
  bool y_up = false;

  ResourceId id() const { return id_; }

 private:
  ResourceId id_;
};

struct OverlayContext {
  int framebuffer_width = 0, framebuffer_height = 0;
  bool has_camera = false;   // false: no main camera, the matrices are identity
  Mat4 view{1};              // of the main camera
  Mat4 projection{1};        // OpenGL clip space
  float time = 0;            // unscaled seconds, for animated interface effects
};

// What draws the frames: the GL backend, registered while it has a working
// context. Headless there is none, and nothing here needs GL.
class DrawingBackend {
 public:
  virtual ~DrawingBackend() = default;
  virtual uint32_t texture_name(const Texture& tex) = 0;
  virtual void draw_overlay(const OverlayBatch& batch) = 0;
  virtual void draw_overlay(const OverlayVertex* vertices, size_t vertex_count, const uint32_t* indices,
                            size_t index_count, const Texture* texture, OverlayClip clip) = 0;
};

class Renderer {
 public:
  using Overlay = std::function<void(const OverlayContext&)>;
  // Called after the 3D scene, lower `order` first. Returns an id.
  static int add_overlay(Overlay fn, int order = 0);
  // Called after the frame's clear and before the 3D scene, lower `order`
  // first: a backdrop the scene's meshes draw over. Removed like overlays.
  static int add_backdrop(Overlay fn, int order = 0);
  static void remove_overlay(int id);

  // The GL texture name of `tex`, uploading it first if it is new or
  // changed. Only valid inside an overlay or drawing (context current);
  // 0 when there is no GL.
  static uint32_t gl_texture(const Texture& tex);

  // Inside an overlay: draws a batch's triangles, alpha blended over what
  // is there, with no depth test, one draw call per OverlayDraw. A batch
  // with an index past its vertices, or a draw past its indices, is refused
  // (one log line). Does nothing headless or outside an overlay.
  static void draw_overlay(const OverlayBatch& batch);
  // The same for a one-off list of triangles in framebuffer pixels from
  // the top left, `texture` null for plain colour (drawn through a batch
  // the renderer keeps for these calls).
  static void draw_overlay(const OverlayVertex* vertices, size_t vertex_count, const uint32_t* indices,
                           size_t index_count, const Texture* texture, OverlayClip clip = {});

  // Set by the backend; false headless.
  static bool available();
  // The backend in use, or null (the backend's own business).
  static void set_backend(DrawingBackend* backend);
};

}  // namespace rb
