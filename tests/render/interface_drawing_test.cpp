// The interface drawn in a window goes through the renderer's overlay: it
// lands where its layout says, its draws are counted with the frame's, and
// a frame in which nothing changed uploads nothing.
#include <gtest/gtest.h>

#include "platform/render/GlBackend.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuild.h"
#include "GlFixture.h"

using namespace rb;

namespace {

class UiDrawing : public rbtest::GlTest {};

TEST_F(UiDrawing, InterfaceDrawsThroughTheRenderersOverlayAndResendsOnlyChanges) {
  Input::set_screen_size({static_cast<float>(kWidth), static_cast<float>(kHeight)});
  GameObject& canvas = ui::make_canvas("HUD");
  // A red square in the lower-left corner and a white one at the top right.
  ui::make_image(canvas.transform(), "Red", {0, 0}, {0, 0}, {200, 200}, nullptr, Color::red());
  Image& white = ui::make_image(canvas.transform(), "White", {1, 1}, {0, 0}, {200, 200}, nullptr, Color::white());
  GlBackend& b = window()->backend();
  rbtest::Image img = frame();
  const auto near = [](const Color& a, const Color& c) {
    return std::abs(a.r - c.r) < 0.06f && std::abs(a.g - c.g) < 0.06f && std::abs(a.b - c.b) < 0.06f;
  };
  EXPECT_TRUE(near(img.at(5, kHeight - 5), Color::red()));
  EXPECT_TRUE(near(img.at(kWidth - 5, 5), Color::white()));
  EXPECT_TRUE(near(img.at(kWidth / 2, kHeight / 2), Color::black()));
  // Two images of plain colour: one draw.
  EXPECT_EQ(b.stats().overlay_draws, 1);
  EXPECT_GE(b.stats().draw_calls, 1);
  EXPECT_GT(b.stats().overlay_bytes, 0u);

  frame();
  EXPECT_EQ(b.stats().overlay_bytes, 0u);
  EXPECT_EQ(b.stats().overlay_draws, 1);

  white.color = Color::green();
  img = frame();
  EXPECT_TRUE(near(img.at(kWidth - 5, 5), Color::green()));
  EXPECT_GT(b.stats().overlay_bytes, 0u);
  EXPECT_LT(b.stats().overlay_bytes, 2048u);
}

}  // namespace
