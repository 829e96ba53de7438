#pragma once
// A colour and depth image to draw into instead of the window. Two kinds
// use it: a frame that needs depth when the window's own framebuffer has
// none (the window then only ever receives finished pictures and the
// interface, which software GL fills by a much faster path), and the kept
// picture of the static arena, whose depth moving things read back, so
// there the depth is a texture.
#include "platform/render/GlApi.h"

namespace rb::gl {

class FrameTarget {
 public:
  // `what` names it and `otherwise` says what drawing does without it, for
  // the one log line a refused size gets. Without `has_depth` it is colour
  // alone (for pictures composed with no depth test).
  FrameTarget(const char* what, const char* otherwise, bool depth_is_read, bool has_depth = true)
      : what_(what), otherwise_(otherwise), depth_is_read_(depth_is_read), has_depth_(has_depth) {}

  // Makes it, or makes it again at a new size. False (one log line for
  // each size refused) when the driver cannot draw into it.
  bool ensure(int width, int height);
  // Binds it for drawing, viewport included.
  void bind() const;
  GLuint framebuffer() const { return fbo_; }
  GLuint color_texture() const { return color_; }
  // Only when the depth is read back (0 otherwise).
  GLuint depth_texture() const { return depth_is_read_ ? depth_ : 0; }
  int width() const { return width_; }
  int height() const { return height_; }

  void destroy();
  // After a lost context: the names went with it.
  void forget();

 private:
  const char* what_;
  const char* otherwise_;
  bool depth_is_read_;
  bool has_depth_;
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;  // depth_: a texture or a renderbuffer
  int width_ = 0, height_ = 0;
  bool failed_ = false;  // at this size
};

}  // namespace rb::gl
