// Writes the icons the browser page names, for the web app's manifest and
// the home screens:  paint_web_icons OUT_DIR  ->  OUT_DIR/icon-192.png,
// icon-512.png (the icon on a clear square), icon-maskable-512.png and
// apple-touch-icon.png (180 px; both opaque, the icon shrunk into the middle
// so any mask a launcher cuts leaves it whole).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "content/icons/AppIcon.h"
#include "platform/render/Png.h"

namespace {

// The icon's arena floor: what a mask shows round the tile.
constexpr uint8_t kBackground[3] = {0x29, 0x3d, 0x4d};
// The tile's share of the side in a maskable icon: the round mask keeps
// everything within 40 % of the side from the middle.
constexpr float kSafeShare = 0.76f;

std::vector<uint8_t> opaque_icon(int size) {
  std::vector<uint8_t> out(static_cast<size_t>(size) * size * 4);
  for (size_t i = 0; i < out.size(); i += 4) {
    out[i] = kBackground[0];
    out[i + 1] = kBackground[1];
    out[i + 2] = kBackground[2];
    out[i + 3] = 255;
  }
  const int inner = std::max(1, static_cast<int>(std::lround(size * kSafeShare)));
  const auto icon = content::icons::app_icon(inner);
  const std::vector<uint8_t>& px = icon->pixels();
  const int at = (size - inner) / 2;
  for (int y = 0; y < inner; ++y)
    for (int x = 0; x < inner; ++x) {
      const uint8_t* s = &px[(static_cast<size_t>(y) * inner + x) * 4];
      uint8_t* d = &out[(static_cast<size_t>(y + at) * size + (x + at)) * 4];
      const int a = s[3];
      for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>((s[c] * a + d[c] * (255 - a) + 127) / 255);
    }
  return out;
}

bool write(const std::filesystem::path& file, const std::vector<uint8_t>& rgba, int size) {
  if (rb::write_png(file.string(), rgba, size, size)) return true;
  std::cerr << "paint_web_icons: cannot write " << file.string() << "\n";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: paint_web_icons OUT_DIR\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  bool ok = true;
  for (int size : {192, 512}) {
    const auto icon = content::icons::app_icon(size);
    ok = write(out / ("icon-" + std::to_string(size) + ".png"), icon->pixels(), size) && ok;
  }
  ok = write(out / "icon-maskable-512.png", opaque_icon(512), 512) && ok;
  ok = write(out / "apple-touch-icon.png", opaque_icon(180), 180) && ok;
  return ok ? 0 : 1;
}
