#pragma once
// Tests that draw: one hidden window for the whole test program (opening
// SDL video for each test is slow), a clean engine per test, and the frame
// read back. Without a display SDL's offscreen driver is tried; when no GL
// context can be had at all the tests are skipped, not failed.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Colour.h"
#include "platform/render/GlBackend.h"
#include "platform/render/Light.h"
#include "platform/window/Window.h"
#include "support/EngineFixture.h"

namespace rbtest {

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  rb::Color at(int x, int y) const {
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
  }
  // Mean brightness (0..1) of a square of pixels around (x, y).
  float brightness(int x, int y, int r = 3) const {
    float sum = 0;
    int n = 0;
    for (int yy = y - r; yy <= y + r; ++yy)
      for (int xx = x - r; xx <= x + r; ++xx)
        if (xx >= 0 && yy >= 0 && xx < width && yy < height) {
          const rb::Color c = at(xx, yy);
          sum += (c.r + c.g + c.b) / 3;
          ++n;
        }
    return n ? sum / n : 0;
  }
};

class GlTest : public EngineTest {
 protected:
  static constexpr int kWidth = 320, kHeight = 180;

  static rb::Window* window() {
    static std::unique_ptr<rb::Window> w;
    static bool tried = false;
    static std::string why;
    if (!tried) {
      tried = true;
      if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
      rb::WindowOptions o;
      o.width = kWidth;
      o.height = kHeight;
      o.vsync = false;
      o.hidden = true;
      w = rb::Window::open(o, why);
      if (w) w->set_starts_input_frame(true);
    }
    return w.get();
  }

  void SetUp() override {
    EngineTest::SetUp();
    if (!window()) GTEST_SKIP() << "no GL context here";
    rb::RenderSettings::reset();
  }

  // Runs one frame (which draws) and reads it back.
  Image frame() {
    step();
    Image img;
    EXPECT_TRUE(window()->backend().read_pixels(img.rgba, img.width, img.height));
    return img;
  }
};

}  // namespace rbtest
