/*
 * Checks that the pixel buffer holds exactly width * height * 4 bytes (40000 for 100 by 100), then
 * has stb write it with a stride of width * 4.
 */
#include <stb_image_write.h>

#include "platform/core/Log.h"
#include "platform/render/Png.h"

namespace rb {

bool write_png(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
    log::error("screenshot: no image to write to ", path);
    return false;
  }
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    log::error("screenshot: could not write ", path);
    return false;
  }
  return true;
}

}  // namespace rb
