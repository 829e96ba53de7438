// Painted textures keep no copy of their pixels once the GPU has them: the
// upload lets them go, and a later read (or another upload, after a lost
// context) paints the same pixels again. One written from outside its
// painter keeps its pixels, as the painter could not give them back.
#include <gtest/gtest.h>

#include <vector>

#include "GlFixture.h"
#include "platform/render/GlResources.h"
#include "platform/render/Texture.h"

namespace {

std::shared_ptr<rb::Texture> stripes(int* paints) {
  return rb::Texture::make_deferred(8, 4, [paints](rb::Texture& t) {
    ++*paints;
    for (int y = 0; y < t.height(); ++y)
      for (int x = 0; x < t.width(); ++x) t.set_pixel(x, y, rb::Color(x / 8.0f, y / 4.0f, 0.5f, 1));
  });
}

TEST(PaintedTexture, LetsItsPixelsGoAndPaintsTheSameAgain) {
  int paints = 0;
  auto t = stripes(&paints);
  const std::vector<uint8_t> first = t->pixels();
  EXPECT_EQ(paints, 1);
  t->let_pixels_go();
  EXPECT_TRUE(t->deferred());
  EXPECT_EQ(t->pixels(), first);
  EXPECT_EQ(paints, 2);

  // repaint(): painted again on next need, and a change for the GPU copy.
  const uint32_t version = t->version();
  t->repaint();
  EXPECT_GT(t->version(), version);
  EXPECT_EQ(t->pixels(), first);
  EXPECT_EQ(paints, 3);

  // A pixel set from outside: the painter can no longer give this back.
  t->set_pixel(0, 0, rb::Color(1, 0, 0, 1));
  t->let_pixels_go();
  EXPECT_FALSE(t->deferred());
  EXPECT_EQ(t->get_pixel(0, 0).r, 1.0f);
  EXPECT_EQ(paints, 3);

  // A texture made with its pixels has nothing to paint them again with.
  auto plain = rb::Texture::make(2, 2, rb::Color(0, 1, 0, 1));
  plain->let_pixels_go();
  EXPECT_EQ(plain->pixels().size(), 16u);
}

class PaintedTextureOnGl : public rbtest::GlTest {};

TEST_F(PaintedTextureOnGl, TheUploadLetsThePixelsGo) {
  int paints = 0;
  auto t = stripes(&paints);
  auto kept = stripes(&paints);
  kept->set_pixel(1, 1, rb::Color(0, 0, 1, 1));
  rb::gl::Resources res;
  EXPECT_NE(res.texture(*t), 0u);
  EXPECT_NE(res.texture(*kept), 0u);
  EXPECT_TRUE(t->deferred()) << "the painted texture's pixels stay on the CPU";
  EXPECT_FALSE(kept->deferred());
  // Unchanged: no new upload, so nothing is painted again.
  const int before = paints;
  res.texture(*t);
  EXPECT_EQ(paints, before);
  res.destroy_all();
}

}  // namespace
