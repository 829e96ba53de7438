#pragma once
// The physics demo's debug overlay: every collider's world box, the contact
// points of the last step with their normals, and the navigation mesh's
// edges, drawn over the scene from the main camera. F3 shows or hides it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Renderer.h"

namespace content {

// Screen-space triangles of the debug lines; built apart from the drawing so
// it can be checked headless.
struct DebugLines {
  std::vector<rb::OverlayVertex> vertices;
  std::vector<uint32_t> indices;

  // A line `width` pixels wide between two world points; skipped where an
  // end lies behind the camera.
  void add_line(rb::Vec3 a, rb::Vec3 b, uint32_t rgba, float width);
  // The twelve edges of a world box.
  void add_box(rb::Vec3 lo, rb::Vec3 hi, uint32_t rgba, float width);

  rb::Mat4 view_proj{1};
  float screen_width = 0, screen_height = 0;
};

// The lines for the current physics and navigation state.
DebugLines physics_debug_lines(const rb::Mat4& view_proj, int width, int height);

class PhysicsDebugView : public rb::Component {
 public:
  bool shown = true;

 protected:
  void on_enabled() override;
  void on_disabled() override;
  void on_frame() override;

 private:
  int overlay_ = -1;
};

}  // namespace content
