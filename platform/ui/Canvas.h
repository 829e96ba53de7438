#pragma once
// The root of an interface tree. A screen canvas covers the screen and
// scales its contents from the reference resolution (1280 x 720), matching
// width and height half-way by default so layouts hold from 4:3 to 21:9.
// Expand scales by the smaller ratio instead: the canvas is never smaller
// than the reference either way, so a layout that fills the reference
// screen never overlaps itself (a dense menu).
// A world canvas sits in the 3D scene at its transform (health bars, a
// floating label): its RectTransform's size gives its extent in canvas
// units, and the transform's scale maps them to world units.
//
// Canvases draw in sort order (then creation order); inside one, later
// siblings draw over earlier ones and take pointer events first.
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Affine2.h"

namespace rb {

enum class CanvasRenderMode { ScreenSpace, WorldSpace };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize, Expand };

class Canvas : public Component {
 public:
  CanvasRenderMode render_mode = CanvasRenderMode::ScreenSpace;
  CanvasScaleMode scale_mode = CanvasScaleMode::ScaleWithScreenSize;
  Vec2 reference_resolution{1280, 720};
  float match_width_or_height = 0.5f;  // 0 width, 1 height
  float constant_scale = 1;            // ConstantPixelSize only
  int sort_order = 0;
  bool receives_pointer = true;        // screen canvases only
  // Screen canvases: drawn before the 3D scene instead of over it, as its
  // backdrop (a menu's picture behind its 3D models). It still takes
  // pointer events by its sort order.
  bool behind_scene = false;

  // Pixels per canvas unit for a screen of `screen` pixels.
  float scale_factor(Vec2 screen) const;
  float scale_factor() const;
  // The canvas rectangle in canvas units (origin lower-left).
  UiRect canvas_rect() const;
  // Canvas units to screen pixels (screen canvases) or to the canvas
  // object's local plane (world canvases).
  Affine2 canvas_to_screen() const;

  uint64_t order_key() const { return order_key_; }
  // Enabled root canvases of active objects, in drawing order (a canvas
  // inside another draws as part of it).
  static std::vector<Canvas*> roots();
  bool is_root() const;

 protected:
  void on_created() override;
  void on_enabled() override;
  void on_disabled() override;

 private:
  uint64_t order_key_ = 0;
};

}  // namespace rb
