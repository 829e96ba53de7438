/*
 * Keeps depth textures for shadows and works out how far a view has slid from a stored one.
 * ShadowMap::ensure() returns early while the size is unchanged, else it rebuilds texture and
 * framebuffer; when it returns false there is no map to draw into. StaticLayer::shift_of()
 * compares a new matrix with the stored view_proj and gives the movement in whole pixels. Both
 * destroy() methods free the GL objects first and then call forget().
 */
#include "platform/render/GlStaticLayer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace rb::gl {

bool ShadowMap::ensure(int want) {
  want = std::clamp(want, 64, 4096);
  // The size is compared after clamping, so asking for 5000 again and again keeps the 4096 map
  // instead of rebuilding it.
  if (fbo && size == want) return true;
  destroy();
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, want, want, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, tex, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // A rebuild leaves framebuffer 0 bound, so the caller must bind its own target afterwards.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    log::warn("render: a shadow map framebuffer is incomplete; drawing without its shadows");
    destroy();
    return false;
  }
  size = want;
  fresh = true;
  return true;
}

void ShadowMap::destroy() {
  if (fbo) glDeleteFramebuffers(1, &fbo);
  if (tex) glDeleteTextures(1, &tex);
  forget();
}

bool StaticLayer::shift_of(const Mat4& vp, int width, int height, int& dx, int& dy) const {
  // Only a view moved across the screen of a camera with no perspective
  // (same turn, zoom and depth; the clip w row untouched) shifts every
  // pixel alike: then the two matrices differ only in their x and y
  // translation.
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      if (c == 3 && r < 2) continue;
      if (c < 3 && r == 3 && view_proj[c][r] != 0.0f) return false;
      if (std::abs(vp[c][r] - view_proj[c][r]) > (r == 2 ? 1e-6f : 1e-5f)) return false;
    }
  // Clip space is 2 wide, hence the half: a translation of 0.01 at width 1280 is 6.4 pixels and
  // rounds to 6.
  const double fx = (static_cast<double>(vp[3][0]) - view_proj[3][0]) * width * 0.5;
  const double fy = (static_cast<double>(vp[3][1]) - view_proj[3][1]) * height * 0.5;
  dx = static_cast<int>(std::lround(fx));
  dy = static_cast<int>(std::lround(fy));
  // A shift beyond the margin gives false although dx and dy are already set, so the result has to
  // be checked before they are used.
  return std::abs(dx) <= kMargin && std::abs(dy) <= kMargin;
}

void StaticLayer::destroy() {
  static_shadows.destroy();
  moving_shadows.destroy();
  image_.destroy();
  forget();
}

void StaticLayer::forget() {
  static_shadows.forget();
  moving_shadows.forget();
  image_.forget();
  key.clear();
  previous.clear();
}

}  // namespace rb::gl
