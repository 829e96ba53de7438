#pragma once
// The smaller levels of an RGBA8 image, made on the CPU. Each level halves
// the one before (rounding down, at least 1) and takes each pixel as the
// bilinear sample at its centre, with 8-bit weights, as a blit with linear
// filtering does it: the same pixels the software driver's glGenerateMipmap
// gives, without it building a blit program at the first upload.
#include <cstdint>
#include <vector>

namespace rb {

struct MipLevel {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

// Levels 1 and on, down to 1 x 1; empty for a 1 x 1 image or bad sizes.
std::vector<MipLevel> mip_chain(const uint8_t* rgba, int width, int height);

}  // namespace rb
