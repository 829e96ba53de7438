/*
 * Builds a framebuffer with a colour texture and, when asked for, a depth attachment, and rebuilds
 * it when the size changes. ensure comes first and leaves framebuffer 0 bound, so bind has to
 * follow it before anything is drawn into the image. destroy deletes the GL objects and ends in
 * forget, which only zeroes the fields.
 */
#include "platform/render/GlFrameTarget.h"

#include "platform/core/Log.h"

namespace rb::gl {

namespace {

GLuint make_texture(GLint internal, int w, int h, GLenum format, GLenum type) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexImage2D(GL_TEXTURE_2D, 0, internal, w, h, 0, format, type, nullptr);
  // Read texel for texel: pictures are copied at their own size.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  return t;
}

}  // namespace

bool FrameTarget::ensure(int width, int height) {
  // A refused size is remembered too: after 800x600 fails, the next call with 800x600 returns
  // false here without building or logging again, while another size gets a fresh try.
  if (width == width_ && height == height_ && (fbo_ || failed_)) return fbo_ != 0;
  destroy();
  width_ = width;
  height_ = height;
  // Both kinds share one colour format, so that copying one into the other
  // is a plain copy of memory.
  color_ = make_texture(GL_RGBA8, width, height, GL_RGBA, GL_UNSIGNED_BYTE);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  if (!has_depth_) {
    // Colour alone.
  } else if (depth_is_read_) {
    // Read back by what is drawn over it, so it keeps the window's precision.
    depth_ = make_texture(GL_DEPTH_COMPONENT24, width, height, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
  } else {
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  }
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    log::warn("render: the ", width, "x", height, " ", what_, " is incomplete; ", otherwise_);
    // destroy zeroes the size and clears failed_, so the refusal is recorded after it; otherwise
    // the next call at this size would try again.
    destroy();
    width_ = width;
    height_ = height;
    failed_ = true;
    return false;
  }
  failed_ = false;
  return true;
}

void FrameTarget::bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, width_, height_);
}

void FrameTarget::destroy() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteTextures(1, &color_);
  if (depth_) {
    // Textures and renderbuffers have separate names in GL, so depth_ must go to the delete call
    // of the kind ensure made.
    if (depth_is_read_) glDeleteTextures(1, &depth_);
    else glDeleteRenderbuffers(1, &depth_);
  }
  forget();
}

void FrameTarget::forget() {
  fbo_ = color_ = depth_ = 0;
  width_ = height_ = 0;
  failed_ = false;
}

}  // namespace rb::gl
