/*
 * Turns the physics and navigation state into flat screen-space quads and draws them as a renderer
 * overlay. While enabled, the component keeps one overlay registered; its callback rebuilds all
 * the lines from the current camera on each draw and keeps nothing between draws.
 */
#include "content/demos/PhysicsDebugView.h"

#include "platform/input/Input.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Physics.h"

namespace content {

namespace {

// Red goes in the lowest byte and alpha in the highest: rgba(255, 70, 60, 255) is 0xFF3C46FF.
constexpr uint32_t rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16 |
         static_cast<uint32_t>(a) << 24;
}
constexpr uint32_t kColliderColour = rgba(120, 255, 140, 200);
constexpr uint32_t kContactColour = rgba(255, 70, 60, 255);
constexpr uint32_t kNormalColour = rgba(255, 220, 60, 255);
constexpr uint32_t kNavColour = rgba(90, 170, 255, 110);

}  // namespace

void DebugLines::add_line(rb::Vec3 a, rb::Vec3 b, uint32_t colour, float width) {
  const rb::Vec4 ca = view_proj * rb::Vec4(a, 1), cb = view_proj * rb::Vec4(b, 1);
  // The projection divides by w, which would blow up near zero and mirror points behind the
  // camera. The line is dropped whole, not clipped.
  if (ca.w <= 1e-6f || cb.w <= 1e-6f) return;
  auto pixel = [&](const rb::Vec4& c) {
    // Maps -1..1 to pixels and turns y over, so clip-space top becomes row 0.
    return rb::Vec2((c.x / c.w * 0.5f + 0.5f) * screen_width, (0.5f - c.y / c.w * 0.5f) * screen_height);
  };
  const rb::Vec2 pa = pixel(ca), pb = pixel(cb);
  rb::Vec2 d = pb - pa;
  const float len = glm::length(d);
  // Half the width at right angles to the line. The fallback avoids dividing by zero when both
  // ends land on the same pixel.
  const rb::Vec2 side = len > 1e-4f ? rb::Vec2(-d.y, d.x) / len * (width * 0.5f) : rb::Vec2(width * 0.5f, 0);
  const auto first = static_cast<uint32_t>(vertices.size());
  for (rb::Vec2 p : {pa + side, pa - side, pb - side, pb + side}) vertices.push_back({p, rb::Vec2(0), colour});
  for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(first + k);
}

void DebugLines::add_box(rb::Vec3 lo, rb::Vec3 hi, uint32_t colour, float width) {
  auto corner = [&](int i) { return rb::Vec3(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z); };
  // Each bit of a corner's number picks lo or hi on one axis. Joining only from a clear bit to a
  // set one yields each edge once: 8 * 3 / 2 = 12.
  for (int i = 0; i < 8; ++i)
    for (int bit : {1, 2, 4})
      if (!(i & bit)) add_line(corner(i), corner(i | bit), colour, width);
}

DebugLines physics_debug_lines(const rb::Mat4& view_proj, int width, int height) {
  DebugLines lines;
  lines.view_proj = view_proj;
  lines.screen_width = static_cast<float>(width);
  lines.screen_height = static_cast<float>(height);
  const std::vector<rb::Vec3> tris = rb::NavMesh::debug_triangles();
  for (size_t i = 0; i + 2 < tris.size(); i += 3)
    for (size_t k = 0; k < 3; ++k) lines.add_line(tris[i + k], tris[i + (k + 1) % 3], kNavColour, 1);
  for (const rb::WorldBox& b : rb::Physics::debug_collider_bounds()) lines.add_box(b.min, b.max, kColliderColour, 1.5f);
  for (const rb::ContactPoint& c : rb::Physics::debug_contact_points()) {
    const rb::Vec3 p = c.point;
    lines.add_line(p - rb::Vec3(0.2f, 0, 0), p + rb::Vec3(0.2f, 0, 0), kContactColour, 3);
    lines.add_line(p - rb::Vec3(0, 0, 0.2f), p + rb::Vec3(0, 0, 0.2f), kContactColour, 3);
    lines.add_line(p, p + c.normal, kNormalColour, 2);
  }
  return lines;
}

void PhysicsDebugView::on_enabled() {
  rb::Physics::set_debug_contacts(true);
  // The callback tests this Ref, so it does nothing if the component has gone.
  rb::Ref<PhysicsDebugView> self = this;
  overlay_ = rb::Renderer::add_overlay(
      [self](const rb::OverlayContext& ctx) {
        if (!self || !self->shown || !ctx.has_camera) return;
        const DebugLines l = physics_debug_lines(ctx.projection * ctx.view, ctx.framebuffer_width, ctx.framebuffer_height);
        rb::Renderer::draw_overlay(l.vertices.data(), l.vertices.size(), l.indices.data(), l.indices.size(), nullptr);
      },
      50);
}

void PhysicsDebugView::on_disabled() {
  rb::Physics::set_debug_contacts(false);
  if (overlay_ >= 0) rb::Renderer::remove_overlay(overlay_);
  // -1 marks that no overlay is held, so a second disable removes nothing.
  overlay_ = -1;
}

void PhysicsDebugView::on_frame() {
  if (rb::Input::get_key_down(rb::KeyCode::F3)) shown = !shown;
}

}  // namespace content
