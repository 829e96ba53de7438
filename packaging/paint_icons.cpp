// Writes the game's icon at every size of the desktop's icon theme, for the
// install tree:  paint_icons OUT_DIR NAME  ->  OUT_DIR/NxN/apps/NAME.png
#include <filesystem>
#include <iostream>
#include <string>

#include "content/icons/AppIcon.h"
#include "platform/render/Png.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: paint_icons OUT_DIR NAME\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  for (int size : content::icons::kAppIconSizes) {
    const std::string side = std::to_string(size);
    const auto dir = out / (side + "x" + side) / "apps";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const auto icon = content::icons::app_icon(size);
    const auto file = dir / (std::string(argv[2]) + ".png");
    if (ec || !rb::write_png(file.string(), icon->pixels(), icon->width(), icon->height())) {
      std::cerr << "paint_icons: cannot write " << file.string() << "\n";
      return 1;
    }
  }
  return 0;
}
