/*
 * Shrinks an RGBA8 image step by step, each level read from the one just made rather than from the
 * full image. For each level it works out once, per column and per row, which two source pixels to
 * mix and by how much. It then mixes across and then down, in integers.
 */
#include "platform/render/Mipmaps.h"

#include <algorithm>
#include <cmath>

namespace rb {

namespace {

// Where destination pixel `i` of `n_dst` samples a row (or column) of
// `n_src`: the two source pixels and the second one's weight out of 256.
struct Tap {
  int i0, i1, w;
};

std::vector<Tap> taps(int n_dst, int n_src) {
  std::vector<Tap> t(static_cast<size_t>(n_dst));
  for (int i = 0; i < n_dst; ++i) {
    // Maps pixel centres: going from 5 to 2, i = 0 gives 0.75 (pixels 0 and 1, weight 192) and i =
    // 1 gives 3.25 (pixels 3 and 4, weight 64).
    const float centre = (static_cast<float>(i) + 0.5f) / static_cast<float>(n_dst) * static_cast<float>(n_src) - 0.5f;
    const long fixed = std::lrint(centre * 256.0f);
    const int i0 = static_cast<int>(fixed >> 8);
    t[static_cast<size_t>(i)] = {std::clamp(i0, 0, n_src - 1), std::clamp(i0 + 1, 0, n_src - 1),
                                 static_cast<int>(fixed & 255)};
  }
  return t;
}

// The 128 rounds to nearest; the result stays between a and b, so it still fits a byte.
int lerp(int a, int b, int w) { return a + (((b - a) * w + 128) >> 8); }

MipLevel half(const uint8_t* src, int sw, int sh) {
  MipLevel m;
  m.width = std::max(1, sw / 2);
  m.height = std::max(1, sh / 2);
  m.rgba.resize(static_cast<size_t>(m.width) * m.height * 4);
  const std::vector<Tap> tx = taps(m.width, sw), ty = taps(m.height, sh);
  uint8_t* out = m.rgba.data();
  for (const Tap& y : ty) {
    const uint8_t* r0 = src + static_cast<size_t>(y.i0) * sw * 4;
    const uint8_t* r1 = src + static_cast<size_t>(y.i1) * sw * 4;
    for (const Tap& x : tx)
      for (int c = 0; c < 4; ++c) {
        const int top = lerp(r0[x.i0 * 4 + c], r0[x.i1 * 4 + c], x.w);
        const int bottom = lerp(r1[x.i0 * 4 + c], r1[x.i1 * 4 + c], x.w);
        *out++ = static_cast<uint8_t>(lerp(top, bottom, y.w));
      }
  }
  return m;
}

}  // namespace

std::vector<MipLevel> mip_chain(const uint8_t* rgba, int width, int height) {
  std::vector<MipLevel> levels;
  if (!rgba || width < 1 || height < 1) return levels;
  const uint8_t* src = rgba;
  int w = width, h = height;
  while (w > 1 || h > 1) {
    // half() has finished reading src before push_back can move the levels.
    levels.push_back(half(src, w, h));
    src = levels.back().rgba.data();
    w = levels.back().width;
    h = levels.back().height;
  }
  return levels;
}

}  // namespace rb
