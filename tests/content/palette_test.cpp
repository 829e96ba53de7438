// The tank palette stays apart for colour-blind players: every pair of
// entries keeps a clear difference in CIELAB when seen with normal vision
// and as simulated for protanopia, deuteranopia and tritanopia.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>

#include "content/menu/Palette.h"

namespace {

using Mat3 = std::array<std::array<double, 3>, 3>;

double to_linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

std::array<double, 3> lab(const std::array<double, 3>& rgb) {
  const double x = 0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2];
  const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
  const double z = 0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2];
  auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
  const double fx = f(x / 0.95047), fy = f(y), fz = f(z / 1.08883);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// Full-strength simulations on linear RGB (Machado, Oliveira and Fernandes).
const struct {
  const char* vision;
  Mat3 m;
} kVisions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia", {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

TEST(TankPalette, EveryPairStaysApartForEveryVision) {
  const auto& palette = content::menu::tank_palette();
  ASSERT_GE(palette.size(), 14u);  // the colour screens start on entries 12 and 13
  std::set<std::string> distinct;
  for (const rb::Color& c : palette) {
    EXPECT_EQ(c.a, 1) << "tank colours are opaque";
    distinct.insert(rb::to_html_rgb(c));
  }
  EXPECT_EQ(distinct.size(), palette.size());

  for (const auto& v : kVisions) {
    SCOPED_TRACE(v.vision);
    std::vector<std::array<double, 3>> seen;
    for (const rb::Color& c : palette) {
      const std::array<double, 3> lin{to_linear(c.r), to_linear(c.g), to_linear(c.b)};
      std::array<double, 3> sim{};
      for (int r = 0; r < 3; ++r)
        sim[r] = std::clamp(v.m[r][0] * lin[0] + v.m[r][1] * lin[1] + v.m[r][2] * lin[2], 0.0, 1.0);
      seen.push_back(lab(sim));
    }
    for (size_t i = 0; i < seen.size(); ++i)
      for (size_t j = i + 1; j < seen.size(); ++j) {
        const double d = std::hypot(seen[i][0] - seen[j][0], seen[i][1] - seen[j][1], seen[i][2] - seen[j][2]);
        // About 20 is what this palette keeps; 15 is still plainly two colours.
        EXPECT_GE(d, 15) << "entries " << i << " and " << j;
      }
  }
}

}  // namespace
