#pragma once
// The drawing service: each frame it walks the enabled mesh renderers,
// lights, particle systems, line renderers, text meshes and billboards of
// active objects and draws them from the main camera, then calls the
// overlays (the interface) with the GL context current. Nothing here is
// needed headless: overlays are simply never called then.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Math.h"

namespace rb {

class Texture;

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
  static void remove_overlay(int id);

  // The GL texture name of `tex`, uploading it first if it is new or
  // changed. Only valid inside an overlay or drawing (context current);
  // 0 when there is no GL.
  static uint32_t gl_texture(const Texture& tex);

  // Set by the backend; false headless.
  static bool available();
};

}  // namespace rb
