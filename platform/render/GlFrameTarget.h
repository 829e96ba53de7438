#pragma once
// Where a frame that needs depth is drawn when the window's own framebuffer
// has none: a colour and depth image of the window's size. The window then
// only ever receives finished pictures and the interface, which need no
// depth; software GL fills a framebuffer without depth by a much faster
// path (a full-screen copy into the window costs about half as much).
#include "platform/render/GlApi.h"

namespace rb::gl {

class FrameTarget {
 public:
  // Makes it, or makes it again at a new size. False (one log line for
  // each size refused) when the driver cannot draw into it.
  bool ensure(int width, int height);
  // Binds it for drawing, viewport included.
  void bind() const;
  GLuint framebuffer() const { return fbo_; }
  GLuint color_texture() const { return color_; }
  int width() const { return width_; }
  int height() const { return height_; }

  void destroy();
  // After a lost context: the names went with it.
  void forget();

 private:
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
  bool failed_ = false;  // at this size
};

}  // namespace rb::gl
