#pragma once
// Draws every root canvas after the 3D scene through the renderer's overlay
// hook (backdrop canvases before it, through its backdrop hook): world
// canvases projected through the main camera, then screen canvases over
// them, each group in sort order, then the pointer image. The vertices are
// built on the CPU (build() works headless, for tests and benchmarks); each
// pass hands them to the renderer as one kept overlay batch, which draws
// one call per run of a texture and uploads only what changed since the
// frame before.
//
// It installs itself the first time a canvas is created.
#include "platform/core/Math.h"
#include "platform/render/Renderer.h"

namespace rb {

class Canvas;
class UiMeshBuilder;

enum class UiPass { OverScene, BehindScene };

class UiRenderer {
 public:
  static void install();

  // The whole interface for a screen of `screen` pixels, in screen pixels
  // (origin lower-left, y up). World canvases need `ctx` with a camera;
  // without one they are left out. The pass behind the scene holds only
  // the screen canvases marked `behind_scene`; the pass over it everything
  // else, the focus frame and the pointer image.
  static void build(UiMeshBuilder& out, Vec2 screen, const OverlayContext* ctx = nullptr,
                    UiPass pass = UiPass::OverScene);
  // One canvas's quads in its own output space (screen pixels for screen
  // canvases, the canvas object's plane for world ones).
  static void build_canvas(Canvas& canvas, UiMeshBuilder& out);
};

}  // namespace rb
