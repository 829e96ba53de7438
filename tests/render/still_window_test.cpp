// A window with no scene in view showing what it showed the frame before
// (a menu over its picture) shows a copy of that frame instead of drawing
// it again; anything that changes draws it anew.
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "render/GlFixture.h"
#include "support/TopDownCamera.h"

using namespace rb;
using rbtest::Image;

namespace {

class StillWindowTest : public rbtest::GlTest {
 protected:
  void TearDown() override {
    if (overlay) Renderer::remove_overlay(overlay);
    rbtest::GlTest::TearDown();
  }
  // A picture over the whole window and a button on it at `button_x`.
  void menu() {
    overlay = Renderer::add_overlay([this](const OverlayContext&) {
      batch.clear();
      quad(0, 0, kWidth, kHeight, 0xFF406080u);
      batch.add_draw(picture.get(), 0, 6);
      quad(button_x, 60, button_x + 80, 100, 0xFF20A0F0u);
      batch.add_draw(nullptr, 6, 6);
      Renderer::draw_overlay(batch);
    });
  }
  void quad(float x0, float y0, float x1, float y1, uint32_t rgba) {
    const auto base = static_cast<uint32_t>(batch.vertices.size());
    batch.vertices.push_back({{x0, y0}, {0, 0}, rgba});
    batch.vertices.push_back({{x1, y0}, {1, 0}, rgba});
    batch.vertices.push_back({{x1, y1}, {1, 1}, rgba});
    batch.vertices.push_back({{x0, y1}, {0, 1}, rgba});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) batch.indices.push_back(base + i);
  }
  bool kept() const { return window()->backend().stats().window_kept; }
  static bool same(const Image& a, const Image& b) { return a.rgba == b.rgba; }

  std::shared_ptr<Texture> picture = Texture::make(4, 4, Color(0.9f, 0.8f, 0.7f));
  OverlayBatch batch;
  float button_x = 40;
  int overlay = 0;
};

TEST_F(StillWindowTest, AStillMenuShowsItsLastFrameUntilAPieceMoves) {
  rbtest::top_down_camera();
  menu();
  const Image first = frame();
  EXPECT_FALSE(kept());
  const Image second = frame();  // the same: drawn, and copied
  EXPECT_FALSE(kept());
  for (int i = 0; i < 3; ++i) {
    const Image again = frame();
    EXPECT_TRUE(kept()) << i;
    EXPECT_TRUE(same(again, second)) << i;
  }
  EXPECT_TRUE(same(first, second));
  // The button slides: drawn again, with the button where it is now.
  button_x = 150;
  const Image moved = frame();
  EXPECT_FALSE(kept());
  EXPECT_FALSE(same(moved, second));
  EXPECT_NEAR(moved.at(170, 80).g, 0xA0 / 255.0f, 0.02f);
  EXPECT_NEAR(moved.at(60, 80).r, second.at(kWidth - 5, 5).r, 0.02f);  // the picture again where it was
  frame();
  EXPECT_TRUE(same(frame(), moved));
  EXPECT_TRUE(kept());
  // A texture of the picture changing is a change too.
  picture->set_pixel(0, 0, Color::red());
  frame();
  EXPECT_FALSE(kept());
}

TEST_F(StillWindowTest, LittleToDrawOrAMeshInViewIsDrawnEveryFrame) {
  // Nothing at all: a clear is cheaper than a copy.
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_FALSE(kept());
  // The menu with a mesh in view: the scene's own keeping applies instead.
  rbtest::top_down_camera();
  menu();
  GameObject::create("Box").add_component<MeshRenderer>(Mesh::box(Vec3(2)), Material::make(Color::red()));
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_FALSE(kept());
}

}  // namespace
