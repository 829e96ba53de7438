// A dim over the whole window (the pause panel's) hides the scene and the
// interface under it behind one colour; software GL pays for blending it,
// and what it covers, on every pixel of every frame. Here the frame image
// with those pieces drawn over it is kept in an image of its own: while
// the pieces stay the same it is brought up to date only where the scene
// changed this frame (the boxes moving things were copied back in), and
// copied into the window; the pieces above the dim are drawn as usual.
#include "platform/render/GlBackendImpl.h"

#include <cmath>
#include <cstring>

#include "platform/render/Texture.h"

namespace rb {

namespace {

// A plain piece whose triangles reach every corner of the window.
bool covers_window(const OverlayBatch& b, const OverlayDraw& d, float w, float h) {
  if (d.texture || (d.clip.width > 0 && d.clip.height > 0)) return false;
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (uint32_t i = d.first_index; i < d.first_index + d.index_count; ++i) {
    const Vec2 p = b.vertices[b.indices[i]].pos;
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  // A quad over the window is what a dim is; a bounding box alone could be
  // made of pieces with gaps, so the pieces must be one quad per two
  // triangles each spanning the window.
  if (!(x0 <= 0 && y0 <= 0 && x1 >= w && y1 >= h)) return false;
  for (uint32_t i = d.first_index; i + 6 <= d.first_index + d.index_count; i += 6) {
    float qx0 = 1e30f, qy0 = 1e30f, qx1 = -1e30f, qy1 = -1e30f;
    for (uint32_t k = i; k < i + 6; ++k) {
      const Vec2 p = b.vertices[b.indices[k]].pos;
      qx0 = std::min(qx0, p.x);
      qy0 = std::min(qy0, p.y);
      qx1 = std::max(qx1, p.x);
      qy1 = std::max(qy1, p.y);
    }
    if (qx0 <= 0 && qy0 <= 0 && qx1 >= w && qy1 >= h) return true;
  }
  return false;
}

void add_bytes(std::vector<uint32_t>& k, const void* data, size_t bytes) {
  const size_t at = k.size();
  k.resize(at + (bytes + 3) / 4, 0);
  std::memcpy(k.data() + at, data, bytes);
}

}  // namespace

size_t GlBackend::Impl::compose_under(const OverlayBatch& b, OverlayState& st) {
  const float w = b.extent.x > 0 ? b.extent.x : static_cast<float>(width);
  const float h = b.extent.y > 0 ? b.extent.y : static_cast<float>(height);
  size_t last = b.draws.size();
  for (size_t i = 0; i < b.draws.size(); ++i)
    if (covers_window(b, b.draws[i], w, h)) last = i;
  if (last == b.draws.size() || !composed.image.ensure(width, height)) {
    // Nothing dims the whole window: the image is not worth its memory.
    composed.valid = false;
    composed.image.destroy();
    present_frame();
    return 0;
  }
  std::vector<uint32_t> key;
  key.push_back(static_cast<uint32_t>(width));
  key.push_back(static_cast<uint32_t>(height));
  key.push_back(static_cast<uint32_t>(scene_w));
  key.push_back(static_cast<uint32_t>(scene_h));
  add_bytes(key, &st.px[0][0], sizeof(float) * 16);
  for (size_t i = 0; i <= last; ++i) {
    const OverlayDraw& d = b.draws[i];
    const uintptr_t t = reinterpret_cast<uintptr_t>(d.texture);
    add_bytes(key, &t, sizeof t);
    key.push_back(d.texture ? d.texture->version() : 0u);
    add_bytes(key, &d.clip, sizeof d.clip);
    key.push_back(d.index_count);
    for (uint32_t k = d.first_index; k < d.first_index + d.index_count; ++k)
      add_bytes(key, &b.vertices[b.indices[k]], sizeof(OverlayVertex));
  }
  const bool whole = !composed.valid || changed_all || key != composed.key;
  const GLuint into = composed.image.framebuffer();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target_fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, into);
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  // The copy program, when the scene is scaled up, leaves the pieces'
  // state to be set again.
  auto upscaled = [&](const OverlayClip* within) {
    upscale_scene(into, within);
    overlay_state(st);
  };
  if (whole) {
    if (scene_scaled())
      upscaled(nullptr);
    else
      glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, into);
    draw_overlay_runs(b, 0, last + 1, nullptr, st);
  } else if (scene_scaled()) {
    // Scene boxes to window boxes, widened by what the filter reaches.
    const float fx = static_cast<float>(width) / static_cast<float>(scene_w);
    const float fy = static_cast<float>(height) / static_cast<float>(scene_h);
    const int px = static_cast<int>(std::ceil(fx)) + 1, py = static_cast<int>(std::ceil(fy)) + 1;
    for (const OverlayClip& c : changed_boxes) {
      const int x0 = std::max(0, static_cast<int>(std::floor(static_cast<float>(c.x) * fx)) - px);
      const int y0 = std::max(0, static_cast<int>(std::floor(static_cast<float>(c.y) * fy)) - py);
      const int x1 = std::min(width, static_cast<int>(std::ceil(static_cast<float>(c.x + c.width) * fx)) + px);
      const int y1 = std::min(height, static_cast<int>(std::ceil(static_cast<float>(c.y + c.height) * fy)) + py);
      if (x1 <= x0 || y1 <= y0) continue;
      const OverlayClip w{x0, y0, x1 - x0, y1 - y0};
      upscaled(&w);
      draw_overlay_runs(b, 0, last + 1, &w, st);
    }
  } else {
    for (const OverlayClip& c : changed_boxes) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, target_fbo);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, into);
      glBlitFramebuffer(c.x, c.y, c.x + c.width, c.y + c.height, c.x, c.y, c.x + c.width, c.y + c.height,
                        GL_COLOR_BUFFER_BIT, GL_NEAREST);
      glBindFramebuffer(GL_FRAMEBUFFER, into);
      draw_overlay_runs(b, 0, last + 1, &c, st);
    }
  }
  composed.key = std::move(key);
  composed.valid = true;
  // Into the window, as present_frame does for the frame image.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, into);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  stats.offscreen = true;
  stats.composed_under = whole ? 2 : 1;
  return last + 1;
}

}  // namespace rb
