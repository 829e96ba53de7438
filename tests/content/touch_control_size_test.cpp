// How big the touch controls come out for a screen's density and shape.
#include "content/scenes/TouchControlSize.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using content::scenes::touch_control_size;
using content::scenes::TouchControlSize;

// The canvas a 1280 x 720-reference screen canvas gives a screen of
// `screen` pixels (width and height matched half-way), and its scale.
struct CanvasOf {
  rb::Vec2 size;
  float scale;
};
CanvasOf canvas_of(rb::Vec2 screen) {
  const float s = std::sqrt(screen.x / 1280 * (screen.y / 720));
  return {screen / s, s};
}

TEST(TouchControlSizeTest, ThumbSizedWhereTheDensityIsKnownAndFittedToTheScreen) {
  const struct {
    const char* what;
    rb::Vec2 screen;
    float ppi;
    float pad_mm;  // 0: sized by the window
    float scale;   // checked when not 0
  } cases[] = {
      {"desktop monitor", {1280, 720}, 96, 24, 0},
      {"big 4K monitor", {3840, 2160}, 163, 24, 0},     // not a giant pad
      {"laptop, high density", {2880, 1800}, 220, 24, 0},
      {"phone in landscape", {2340, 1080}, 400, 24, 0},
      {"portrait phone", {1080, 2340}, 400, 24, 0},
      // A 4-inch phone (89 x 50 mm) has no room for two 24 mm pads with
      // their buttons: as big as fits instead (half its height in landscape,
      // two pads across in portrait).
      {"small phone", {1136, 640}, 326, 21.1f, 0},
      {"small phone, portrait", {640, 1136}, 326, 19.6f, 0},
      {"unknown", {1280, 720}, 0, 0, 1},
      {"unknown, big window", {2560, 1440}, 0, 0, 1},
      {"implausibly sparse", {1280, 720}, 5, 0, 1},
      {"implausibly dense", {1280, 720}, 5000, 0, 1},
      {"not a number", {1280, 720}, NAN, 0, 1},
      {"unknown, tiny window", {400, 225}, 0, 0, 1},
  };
  for (const auto& c : cases) {
    const CanvasOf canvas = canvas_of(c.screen);
    const TouchControlSize got = touch_control_size(c.ppi, canvas.scale, canvas.size);
    EXPECT_NEAR(got.pad_mm, c.pad_mm, 0.1f) << c.what;
    if (c.scale != 0) {
      EXPECT_FLOAT_EQ(got.scale, c.scale) << c.what;
    }
    EXPECT_LE(got.scale, content::scenes::largest_fitting_scale(canvas.size)) << c.what;
    if (got.pad_mm > 0) {
      // What the pad measures in pixels, back to millimetres.
      const float pixels = got.scale * content::scenes::touch_layout::kPad * canvas.scale;
      EXPECT_NEAR(pixels / c.ppi * 25.4f, got.pad_mm, 0.01f) << c.what;
    }
  }
}

}  // namespace
