#include "platform/render/GlStaticLayer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace rb::gl {

namespace {

GLuint make_texture(GLint internal, int w, int h, GLenum format, GLenum type) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexImage2D(GL_TEXTURE_2D, 0, internal, w, h, 0, format, type, nullptr);
  // Read texel for texel: the picture is copied at its own size.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

}  // namespace

bool ShadowMap::ensure(int want) {
  want = std::clamp(want, 64, 4096);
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

bool StaticLayer::ensure(int width, int height) {
  if (fbo_ && width == width_ && height == height_) return true;
  if (failed_ && width == width_ && height == height_) return false;
  destroy();
  width_ = width;
  height_ = height;
  color_ = make_texture(GL_RGBA8, width, height, GL_RGBA, GL_UNSIGNED_BYTE);
  // Moving things test their depth against this one, so it keeps the
  // window's precision.
  depth_ = make_texture(GL_DEPTH_COMPONENT24, width, height, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    log::warn("render: the static layer's framebuffer is incomplete; drawing every frame whole");
    destroy();
    width_ = width;
    height_ = height;
    failed_ = true;
    return false;
  }
  failed_ = false;
  return true;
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
  const double fx = (static_cast<double>(vp[3][0]) - view_proj[3][0]) * width * 0.5;
  const double fy = (static_cast<double>(vp[3][1]) - view_proj[3][1]) * height * 0.5;
  dx = static_cast<int>(std::lround(fx));
  dy = static_cast<int>(std::lround(fy));
  return std::abs(dx) <= kMargin && std::abs(dy) <= kMargin;
}

void StaticLayer::bind_for_drawing() const {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, width_, height_);
}

void StaticLayer::destroy() {
  static_shadows.destroy();
  moving_shadows.destroy();
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteTextures(1, &color_);
  if (depth_) glDeleteTextures(1, &depth_);
  forget();
}

void StaticLayer::forget() {
  static_shadows.forget();
  moving_shadows.forget();
  fbo_ = color_ = depth_ = 0;
  width_ = height_ = 0;
  failed_ = false;
  key.clear();
  previous.clear();
}

}  // namespace rb::gl
