// The mipmap levels made on the CPU: each pixel is the bilinear sample at
// its centre (8-bit weights), level by level down to 1 x 1, and on software
// GL the very pixels its own glGenerateMipmap gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "GlFixture.h"
#include "platform/render/GlApi.h"
#include "platform/render/Mipmaps.h"

namespace {

// Grey images, one byte a pixel repeated into RGBA.
std::vector<uint8_t> grey(const std::vector<int>& v) {
  std::vector<uint8_t> out;
  for (int g : v) out.insert(out.end(), 4, static_cast<uint8_t>(g));
  return out;
}

TEST(Mipmaps, EachPixelIsTheCentreSampleOfTheLevelAbove) {
  struct Case {
    const char* name;
    int width, height;
    std::vector<int> pixels;
    std::vector<int> first;  // level 1, grey
  };
  const Case cases[] = {
      // Even sizes: the four below, half and half, rounded.
      {"2x2 half way", 2, 2, {0, 255, 0, 255}, {128}},
      {"4x2 pairs", 4, 2, {10, 20, 30, 40, 10, 20, 30, 40}, {15, 35}},
      // An odd size samples between pixels, not an average of pairs.
      {"3 wide takes the middle", 3, 1, {10, 200, 30}, {200}},
      {"5 wide, quarter weights", 5, 1, {0, 64, 128, 192, 255}, {48, 208}},
      {"1 wide, 4 high", 1, 4, {0, 100, 200, 250}, {50, 225}},
  };
  for (const Case& c : cases) {
    const auto px = grey(c.pixels);
    const auto chain = rb::mip_chain(px.data(), c.width, c.height);
    ASSERT_FALSE(chain.empty()) << c.name;
    EXPECT_EQ(chain[0].width * chain[0].height, static_cast<int>(c.first.size())) << c.name;
    EXPECT_EQ(chain[0].rgba, grey(c.first)) << c.name;
    EXPECT_EQ(chain.back().width, 1) << c.name;
    EXPECT_EQ(chain.back().height, 1) << c.name;
  }
  const auto one = grey({7});
  EXPECT_TRUE(rb::mip_chain(one.data(), 1, 1).empty());
  EXPECT_TRUE(rb::mip_chain(nullptr, 4, 4).empty());
  EXPECT_TRUE(rb::mip_chain(one.data(), 0, 3).empty());
  const std::vector<uint8_t> wide(1024 * 310 * 4, 9);
  const auto chain = rb::mip_chain(wide.data(), 1024, 310);
  ASSERT_EQ(chain.size(), 10u);  // 512x155 ... 2x1, 1x1
  EXPECT_EQ(chain[1].width, 256);
  EXPECT_EQ(chain[1].height, 77);
  EXPECT_EQ(chain[8].height, 1);
}

class MipmapsOnGl : public rbtest::GlTest {};

// Pictures drawn with our levels are the ones drawn with the driver's: the
// software driver the screenshots are compared on gives these very levels.
TEST_F(MipmapsOnGl, SoftwareGlMakesTheSameLevels) {
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!rb::gl::is_desktop_gl() || !renderer || std::string(renderer).find("llvmpipe") == std::string::npos)
    GTEST_SKIP() << "other drivers filter their own way: " << (renderer ? renderer : "?");
  std::mt19937 random(5);
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{64, 64}, {1024, 311}, {37, 129}, {300, 7}}) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (auto& b : px) b = static_cast<uint8_t>(random());
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    int level = 1;
    for (const rb::MipLevel& m : rb::mip_chain(px.data(), w, h)) {
      std::vector<uint8_t> driver(m.rgba.size());
      glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, driver.data());
      EXPECT_EQ(driver, m.rgba) << w << "x" << h << " level " << level;
      ++level;
    }
    glDeleteTextures(1, &t);
  }
}

}  // namespace
