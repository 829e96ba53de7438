#pragma once
// The picture of everything that stands still (the arena's walls, ground,
// decorations, their shadows and the torch light on them), drawn once into
// an image of its own with its depth and copied under each frame's moving
// things. It is drawn again only when what it shows changes: its key holds
// every input of that picture (camera, window size, lights, and each static
// mesh's placement, mesh and material), so a theme, night mode, the sun, a
// camera shake or a resized window all make a new one.
#include "platform/render/GlApi.h"
#include "platform/render/GlFrameTarget.h"

#include "platform/core/Math.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace rb::gl {

// What a picture was drawn from, as plain numbers compared exactly.
class LayerKey {
 public:
  void clear() { words_.clear(); }
  void add(uint32_t v) { words_.push_back(v); }
  void add(int v) { words_.push_back(static_cast<uint32_t>(v)); }
  void add(float v) {
    uint32_t w;
    std::memcpy(&w, &v, sizeof w);
    words_.push_back(w);
  }
  void add(const float* v, size_t n) {
    for (size_t i = 0; i < n; ++i) add(v[i]);
  }
  void add_pointer(const void* p) {
    const auto v = reinterpret_cast<uintptr_t>(p);
    add(static_cast<uint32_t>(v));
    add(static_cast<uint32_t>(static_cast<uint64_t>(v) >> 32));
  }
  bool operator==(const LayerKey& o) const { return words_ == o.words_; }
  bool operator!=(const LayerKey& o) const { return !(*this == o); }
  bool empty() const { return words_.empty(); }
  const std::vector<uint32_t>& words() const { return words_; }

 private:
  std::vector<uint32_t> words_;
};

// A depth map seen from the sun, for shadows.
struct ShadowMap {
  GLuint fbo = 0, tex = 0;
  int size = 0;
  bool fresh = false;  // made since its user last looked: holds nothing yet
  // False (with one log line) when the driver cannot draw into it.
  bool ensure(int size);
  void destroy();
  void forget() { *this = {}; }
};

class StaticLayer {
 public:
  // Makes (or remakes, for a new size) the image and its depth. False when
  // the driver cannot draw into them: then frames are drawn whole.
  bool ensure(int width, int height) { return image_.ensure(width, height); }
  // Pixels drawn beyond each edge of the window, so that a camera shifted
  // by up to this much (a shake) still finds its picture here.
  static constexpr int kMargin = 16;
  // The camera the picture was drawn from (without the margin).
  Mat4 view_proj{1};
  Mat4 previous_view_proj{1};
  // Whether `vp` sees the picture shifted by whole pixels, at most the
  // margin; then `dx`, `dy` are the shift in window pixels.
  bool shift_of(const Mat4& vp, int width, int height, int& dx, int& dy) const;

  // Binds the image for drawing (viewport included).
  void bind_for_drawing() const { image_.bind(); }
  GLuint framebuffer() const { return image_.framebuffer(); }
  GLuint color_texture() const { return image_.color_texture(); }
  GLuint depth_texture() const { return image_.depth_texture(); }
  int width() const { return image_.width(); }
  int height() const { return image_.height(); }

  // The key of the picture the image holds; empty when it holds none.
  LayerKey key;
  // The sun's map of the static casters the picture was drawn with (moving
  // things still take their shadows from it), and the moving casters' map
  // on the same grid.
  ShadowMap static_shadows, moving_shadows;
  // The key of the last frame's static things, drawn or not: a picture is
  // only worth drawing once two frames in a row agree (a shaking or moving
  // camera changes it every frame).
  LayerKey previous;

  void destroy();
  // After a lost context: the names went with it.
  void forget();

 private:
  FrameTarget image_{"static layer", "drawing every frame whole", true};
};

}  // namespace rb::gl
