// Between frames over the same static layer the frame image keeps its
// picture, so only the boxes that moving things cover, this frame or the
// last (their own, their sprites' and their shadows' regions), are copied
// back from the layer before the moving things are drawn again, instead of
// the whole layer.
#include "platform/render/GlBackendImpl.h"

#include <algorithm>
#include <cmath>

namespace rb {

namespace {

// A pixel or two more each way: edges that antialiasing or rounding may
// reach.
constexpr int kPad = 2;

// Sharing an edge is enough: a box at x 0 with width 10 and one at x 10 become one box.
bool touch(const OverlayClip& a, const OverlayClip& b) {
  return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

OverlayClip bounds(const OverlayClip& a, const OverlayClip& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// Joins touching boxes pair by pair until none touch. A joined box covers the space around its
// parts too and may now reach a box already passed over, so the search starts again after each
// join. Each join removes one box, so the loop ends.
void gl::merge_boxes(std::vector<OverlayClip>& boxes) {
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < boxes.size() && !merged; ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j)
        if (touch(boxes[i], boxes[j])) {
          boxes[i] = bounds(boxes[i], boxes[j]);
          boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
          break;
        }
  }
}

// Clamped to the window. A box wholly outside gets no width or height: x 810 in a window 800 wide
// gives x0 808 and x1 800, so width 0 and not -8.
OverlayClip GlBackend::Impl::padded(OverlayClip b) const {
  const int x0 = std::max(0, b.x - kPad), y0 = std::max(0, b.y - kPad);
  const int x1 = std::min(width, b.x + b.width + kPad), y1 = std::min(height, b.y + b.height + kPad);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void GlBackend::Impl::find_moving_boxes() {
  moving_boxes.clear();
  auto add = [this](const OverlayClip& b) {
    const OverlayClip p = padded(b);
    if (p.width > 0 && p.height > 0) moving_boxes.push_back(p);
  };
  for (const MeshItem& it : opaque) add(screen_box(it.box));
  for (const MeshItem& it : transparent)
    if (!kept_decal(it)) add(screen_box(it.box));
  find_decal_boxes();
  for (const OverlayClip& r : regions) add(r);
  const auto& v = sprites.vertices();
  const auto& idx = sprites.indices();
  for (const SpriteBatch& b : sprites.batches()) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    bool behind = false;
    for (uint32_t i = b.first_index; i < b.first_index + b.index_count && i < idx.size(); ++i) {
      const Vec4 clip = view_proj * Vec4(v[idx[i]].pos, 1);
      // A corner at or behind the eye has no usable place on screen, as dividing by its w would
      // blow up or mirror it, so the batch counts as the whole window.
      if (clip.w <= 1e-4f) {
        behind = true;
        break;
      }
      const float x = (clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(width);
      const float y = (clip.y / clip.w * 0.5f + 0.5f) * static_cast<float>(height);
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
    if (behind) {
      add({0, 0, width, height});
      continue;
    }
    // No index was read, so the limits still stand at their start values.
    if (x0 > x1) continue;
    const auto lo = [](float f, int max) { return std::clamp(static_cast<int>(std::floor(f)), 0, max); };
    const auto hi = [](float f, int max) { return std::clamp(static_cast<int>(std::ceil(f)), 0, max); };
    // Rounded outward, so that 10.3 to 20.2 becomes 10 to 21.
    const int ix0 = lo(x0, width), iy0 = lo(y0, height), ix1 = hi(x1, width), iy1 = hi(y1, height);
    add({ix0, iy0, ix1 - ix0, iy1 - iy0});
  }
  gl::merge_boxes(moving_boxes);
}

// Returns false before the first GL call, so a refusal changes nothing. The kept frame must have
// the same layer offset and window size, or its pixels would not line up.
bool GlBackend::Impl::restore_moving_boxes(int dx, int dy) {
  KeptFrame& k = moving_kept;
  if (!target_fbo || !k.valid || k.dx != dx || k.dy != dy || k.width != width || k.height != height) return false;
  std::vector<OverlayClip> boxes = k.boxes;
  boxes.insert(boxes.end(), moving_boxes.begin(), moving_boxes.end());
  // Merged boxes no longer overlap, so the sum below counts no pixel twice.
  gl::merge_boxes(boxes);
  long area = 0;
  for (const OverlayClip& b : boxes) area += static_cast<long>(b.width) * b.height;
  // Past half the window, one copy of all of it costs less.
  if (area * 2 > static_cast<long>(width) * height) return false;
  bind_target();
  // glClear obeys the depth mask: with it off, the old depth would stay in the boxes.
  glDepthMask(GL_TRUE);
  glEnable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, layer.framebuffer());
  for (const OverlayClip& b : boxes) {
    glScissor(b.x, b.y, b.width, b.height);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Source and destination have the same size, only shifted by dx and dy, so pixels are copied
    // one to one.
    glBlitFramebuffer(b.x + dx, b.y + dy, b.x + b.width + dx, b.y + b.height + dy, b.x, b.y, b.x + b.width,
                      b.y + b.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glDisable(GL_SCISSOR_TEST);
  bind_target();
  glEnable(GL_DEPTH_TEST);
  // Counted before the move below takes the boxes away.
  stats.restored_boxes = static_cast<int>(boxes.size());
  changed_all = false;
  changed_boxes = std::move(boxes);
  return true;
}

}  // namespace rb
