#pragma once
// PNG files from pixels read back from a frame.
#include <cstdint>
#include <string>
#include <vector>

namespace rb {

// Writes RGBA pixels (top row first) as a PNG; false with a log line on failure.
bool write_png(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);

}  // namespace rb
