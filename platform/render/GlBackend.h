#pragma once
// The OpenGL 3.3 core / OpenGL ES 3.0 drawing backend behind Renderer. It
// needs a current context (the window makes one); headless runs never make
// it. Only the window and the runner include this header.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Png.h"
#include "platform/render/Renderer.h"

namespace rb {

class Texture;
// The overlays, or with `backdrops` the backdrops (Renderer.h).
void run_overlays(const OverlayContext& ctx, bool backdrops = false);

// How a frame used the cached picture of the static meshes.
enum class StaticLayerUse {
  None,    // drawn whole: nothing static, or the static things are changing
  Drawn,   // the picture was drawn again, then the moving things over it
  Reused,  // only the moving things were drawn, over the kept picture
};

struct FrameStats {
  int draw_calls = 0;
  int triangles = 0;
  int particles = 0;
  bool shadows = false;
  // Of the draws, those of overlays (the interface), and the bytes their
  // batches uploaded this frame.
  int overlay_draws = 0;
  size_t overlay_bytes = 0;
  StaticLayerUse static_layer = StaticLayerUse::None;
  // The scene was drawn into the frame image and copied into the window
  // (whose framebuffer has no depth of its own).
  bool offscreen = false;
  // Nothing in the scene changed: the last frame's picture was shown again
  // and only the interface drawn over it.
  bool scene_kept = false;
  // Boxes copied back from the static layer instead of all of it (0: all).
  int restored_boxes = 0;
  // The interface under a dim over the whole window was composed over the
  // scene: 2 all of it, 1 only where the scene changed, 0 not at all.
  int composed_under = 0;
  // A scene was drawn this frame (not kept from the last), at this share
  // of the window's height.
  bool scene_drawn = false;
  // Nothing at all changed: a copy of the last frame was shown.
  bool window_kept = false;
  float scene_scale = 1;
};

class GlBackend : public Service, public DrawingBackend {
 public:
  GlBackend();
  ~GlBackend() override;
  GlBackend(const GlBackend&) = delete;
  GlBackend& operator=(const GlBackend&) = delete;

  // With the context current: checks the GL version, builds the shaders.
  // False with a one-sentence reason.
  bool init(std::string& error);
  // The context was lost and a new one made current: every GPU object is
  // forgotten and rebuilt from the CPU data.
  bool recreate(std::string& error);

  void set_framebuffer_size(int width, int height);
  int framebuffer_width() const;
  int framebuffer_height() const;
  // Whether the window's framebuffer has a depth buffer. Without one every
  // frame with a scene is drawn into an image of the window's size that
  // has, and copied in; the interface then draws straight into the window.
  bool window_has_depth() const;
  // That image's size (0 x 0 until a frame needed it).
  int frame_image_width() const;
  int frame_image_height() const;
  int shadow_map_size = 1024;
  // Static meshes drawn once into a kept picture (MeshRenderer::is_static);
  // off: every frame is drawn whole.
  bool static_layer = true;
  // The share of the window's size the scene is drawn at and scaled up
  // from, under an interface drawn at full size (RenderScale chooses it).
  float render_scale = 1;

  // Draws the frame into the back buffer (the window presents it).
  void draw() override;
  // The frame just drawn, top row first, RGBA.
  bool read_pixels(std::vector<uint8_t>& rgba, int& width, int& height);
  const FrameStats& stats() const;

  uint32_t texture_name(const Texture& tex) override;
  // Renderer::draw_overlay lands here.
  void draw_overlay(const OverlayBatch& batch) override;
  void draw_overlay(const OverlayVertex* v, size_t nv, const uint32_t* idx, size_t ni, const Texture* t,
                    OverlayClip clip) override;
  static GlBackend* current();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace rb
