#pragma once
// The drawing service: each frame it walks the enabled mesh renderers,
// lights, particle systems, line renderers, text meshes and billboards of
// active objects and draws them from the main camera, then calls the
// overlays (the interface) with the GL context current. Nothing here is
// needed headless: overlays are simply never called then.
//
// The interface draws like this, once per frame, after the 3D scene:
//
//   int id = rb::Renderer::add_overlay([](const rb::OverlayContext& ctx) {
//     // ctx.framebuffer_width/height: the pixel space of the vertices
//     rb::Renderer::draw_overlay(verts.data(), verts.size(), idx.data(), idx.size(),
//                                font->atlas().get(), clip);
//   }, 100);
//
// Each draw_overlay call is drawn at once, in call order, so later calls
// cover earlier ones.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Math.h"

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

struct OverlayContext {
  int framebuffer_width = 0, framebuffer_height = 0;
  bool has_camera = false;   // false: no main camera, the matrices are identity
  Mat4 view{1};              // of the main camera
  Mat4 projection{1};        // OpenGL clip space
  float time = 0;            // unscaled seconds, for animated interface effects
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

  // Inside an overlay: draws indexed triangles in screen pixels, alpha
  // blended over what is there, with no depth test. `texture` null draws
  // plain colour. Indices past the vertices are refused (one log line).
  // Does nothing headless or outside an overlay.
  static void draw_overlay(const OverlayVertex* vertices, size_t vertex_count, const uint32_t* indices,
                           size_t index_count, const Texture* texture, OverlayClip clip = {});

  // Set by the backend; false headless.
  static bool available();
};

}  // namespace rb
