// A window with no scene in view (a menu over its picture, an advert)
// often shows the same thing frame after frame, yet software GL pays for
// every pixel of its stretched picture and its buttons each time. Before
// such a frame is drawn its overlays are only recorded; when they are the
// same as the frame before, a copy of that frame taken after it was drawn
// is shown instead (when they cover at least the window: a copy of the
// window costs about what one picture over it does). A frame that changes is drawn as ever, and copied only
// when it matched the one before it, so a screen in motion pays nothing.
#include "platform/render/GlBackendImpl.h"

#include <cmath>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/render/BillboardRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture.h"

namespace rb {

namespace {

void add_bytes(std::vector<uint32_t>& k, const void* data, size_t bytes) {
  const size_t at = k.size();
  k.resize(at + (bytes + 3) / 4, 0);
  std::memcpy(k.data() + at, data, bytes);
}

}  // namespace

bool GlBackend::Impl::view_empty(const Camera& cam) const {
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  const Frustum frustum(cam.projection_matrix(aspect) * cam.view_matrix());
  for (MeshRenderer* r : RenderRegistry<MeshRenderer>::all()) {
    if (!r->mesh() || !r->is_active_and_enabled()) continue;
    const Aabb box = world_box(r->mesh()->bounds(), r->transform().drawn_to_world());
    if (!box.empty && frustum.intersects(box)) return false;
  }
  return no_sprites_shown();
}

void GlBackend::Impl::record_overlay(const OverlayBatch& b) {
  std::vector<uint32_t>& k = *recording;
  add_bytes(k, &b.extent, sizeof b.extent);
  k.push_back(static_cast<uint32_t>(b.y_up));
  k.push_back(static_cast<uint32_t>(b.draws.size()));
  for (const OverlayDraw& d : b.draws) {
    const uintptr_t t = reinterpret_cast<uintptr_t>(d.texture);
    add_bytes(k, &t, sizeof t);
    k.push_back(d.texture ? d.texture->version() : 0u);
    add_bytes(k, &d.clip, sizeof d.clip);
    k.push_back(d.first_index);
    k.push_back(d.index_count);
  }
  // The pixels its pieces cover (in the batch's space, scaled to the
  // window's): what drawing it again would cost.
  const float sx = b.extent.x > 0 ? static_cast<float>(width) / b.extent.x : 1.0f;
  const float sy = b.extent.y > 0 ? static_cast<float>(height) / b.extent.y : 1.0f;
  for (const OverlayDraw& d : b.draws)
    for (uint32_t i = d.first_index; i + 3 <= d.first_index + d.index_count && i + 3 <= b.indices.size(); i += 3) {
      const uint32_t a = b.indices[i], c = b.indices[i + 1], e = b.indices[i + 2];
      if (a >= b.vertices.size() || c >= b.vertices.size() || e >= b.vertices.size()) continue;
      const Vec2 p = b.vertices[a].pos, q = b.vertices[c].pos, r = b.vertices[e].pos;
      recorded_area += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5 * sx * sy;
    }
  k.push_back(static_cast<uint32_t>(b.vertices.size()));
  add_bytes(k, b.vertices.data(), b.vertices.size() * sizeof(OverlayVertex));
  add_bytes(k, b.indices.data(), b.indices.size() * sizeof(uint32_t));
}

bool GlBackend::Impl::window_unchanged(const Camera* cam, OverlayContext& ctx) {
  still.copy_after = false;
  if (!keep_still || (cam && !view_empty(*cam))) {
    // A scene moves: the copy is not worth its memory.
    still.key.clear();
    still.valid = false;
    still.image.destroy();
    return false;
  }
  std::vector<uint32_t> key;
  key.push_back(static_cast<uint32_t>(width));
  key.push_back(static_cast<uint32_t>(height));
  if (cam) {
    key.push_back(static_cast<uint32_t>(cam->clear));
    add_bytes(key, &cam->background, sizeof cam->background);
    // What the overlays see of the camera, as when they draw.
    ctx.has_camera = true;
    ctx.view = cam->view_matrix();
    ctx.projection = cam->projection_matrix(static_cast<float>(width) / static_cast<float>(height));
    add_bytes(key, &ctx.view[0][0], sizeof(float) * 16);
    add_bytes(key, &ctx.projection[0][0], sizeof(float) * 16);
  }
  recording = &key;
  recorded_area = 0;
  in_overlay = true;
  run_overlays(ctx, true);
  run_overlays(ctx);
  in_overlay = false;
  recording = nullptr;
  // Showing the copy costs about what a picture over the whole window does:
  // with less to draw than that (a clear and a few pieces), drawing is
  // cheaper.
  if (recorded_area < static_cast<double>(width) * height) {
    still.key.clear();
    still.valid = false;
    still.image.destroy();
    return false;
  }
  const bool same = !still.key.empty() && key == still.key;
  still.key = std::move(key);
  if (!same) {
    still.valid = false;
    return false;
  }
  if (!still.valid) {
    still.copy_after = true;
    return false;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, still.image.framebuffer());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  stats.window_kept = true;
  return true;
}

void GlBackend::Impl::copy_window() {
  if (!still.copy_after || !still.image.ensure(width, height)) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, still.image.framebuffer());
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  still.valid = true;
}

}  // namespace rb
