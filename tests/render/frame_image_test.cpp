// A window without a depth buffer of its own: scenes are drawn into an
// image of the window's size and copied in, the interface straight into
// the window. The frame read back is what the window shows.
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "render/GlFixture.h"
#include "support/TopDownCamera.h"

using namespace rb;
using rbtest::Image;

namespace {

class FrameImageTest : public rbtest::GlTest {
 protected:
  void TearDown() override {
    if (window()) window()->backend().set_framebuffer_size(kWidth, kHeight);
    rbtest::GlTest::TearDown();
  }
  Camera& top_down() { return rbtest::top_down_camera(); }
  // A green static ground (drawn once into the kept picture), a red box
  // that moves in front of the camera, and a white interface square in
  // the top left corner.
  void scene() {
    auto& g = GameObject::create("Ground").add_component<MeshRenderer>(
        Mesh::plane({60, 60}), Material::make(Color(0, 0.6f, 0), ShadingMode::Unlit));
    g.is_static = true;
    box = &GameObject::create("Box");
    box->transform().set_position({0, 1, 0});
    box->add_component<MeshRenderer>(Mesh::box(Vec3(3)), Material::make(Color::red(), ShadingMode::Unlit));
    overlay = Renderer::add_overlay([](const OverlayContext&) {
      const uint32_t white = 0xFFFFFFFFu;
      const OverlayVertex v[] = {{{2, 2}, {0, 0}, white}, {{12, 2}, {1, 0}, white}, {{12, 12}, {1, 1}, white},
                                 {{2, 12}, {0, 1}, white}};
      const uint32_t idx[] = {0, 1, 2, 0, 2, 3};
      Renderer::draw_overlay(v, 4, idx, 6, nullptr);
    });
  }
  void remove_overlay() { Renderer::remove_overlay(overlay); }
  static bool near(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 0.06f && std::abs(a.g - b.g) < 0.06f && std::abs(a.b - b.b) < 0.06f;
  }
  // The box in the middle, the ground around it, the square over the corner.
  void expect_picture(const Image& img, int w, int h) {
    ASSERT_EQ(img.width, w);
    ASSERT_EQ(img.height, h);
    EXPECT_TRUE(near(img.at(w / 2, h / 2), Color::red()));
    EXPECT_TRUE(near(img.at(w / 4, h / 2), Color(0, 0.6f, 0)));
    EXPECT_TRUE(near(img.at(w - 5, h - 5), Color(0, 0.6f, 0)));
    EXPECT_TRUE(near(img.at(6, 6), Color(1, 1, 1)));
  }
  GameObject* box = nullptr;
  int overlay = 0;
};

TEST_F(FrameImageTest, TheWindowHasNoDepthAndItsScenesComeThroughAnImageOfItsSize) {
  GlBackend& b = window()->backend();
  EXPECT_FALSE(b.window_has_depth());
  // No camera: the window is only cleared, no image is needed.
  const Image blank = frame();
  EXPECT_FALSE(b.stats().offscreen);
  EXPECT_TRUE(near(blank.at(kWidth / 2, kHeight / 2), Color::black()));

  // A camera over nothing (a menu's backdrop alone) needs no depth either.
  top_down();
  frame();
  EXPECT_FALSE(b.stats().offscreen);

  scene();
  // Drawn whole, then (once two frames agree) with the kept picture drawn,
  // then over it with the box moved.
  for (bool layered : {false, true, true, true}) {
    b.static_layer = layered;
    if (layered) box->transform().set_position({1, 1, 0});
    const Image img = frame();
    EXPECT_TRUE(b.stats().offscreen);
    EXPECT_EQ(b.frame_image_width(), kWidth);
    EXPECT_EQ(b.frame_image_height(), kHeight);
    expect_picture(img, kWidth, kHeight);
  }
  EXPECT_EQ(b.stats().static_layer, StaticLayerUse::Reused);
  b.static_layer = true;
  remove_overlay();
}

TEST_F(FrameImageTest, TheImageFollowsTheWindowWhenItIsResized) {
  GlBackend& b = window()->backend();
  top_down();
  scene();
  for (auto [w, h] : {std::pair{kWidth, kHeight}, std::pair{200, 120}, std::pair{120, 160}, std::pair{kWidth, kHeight}}) {
    b.set_framebuffer_size(w, h);
    Image img = frame();
    EXPECT_EQ(b.frame_image_width(), w);
    EXPECT_EQ(b.frame_image_height(), h);
    expect_picture(img, w, h);
    // Soon frames draw over a kept picture of the new size.
    frame();
    img = frame();
    EXPECT_EQ(b.stats().static_layer, StaticLayerUse::Reused) << w << "x" << h;
    expect_picture(img, w, h);
  }
  remove_overlay();
}

}  // namespace
