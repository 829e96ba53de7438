#include "platform/window/WindowFit.h"

#include <algorithm>

namespace rb {

WindowSize fit_window(WindowSize wanted, WindowSize area) {
  if (area.width <= 0 || area.height <= 0) return wanted;  // nothing known about the screen
  if (wanted.width <= area.width && wanted.height <= area.height) return wanted;
  // Whole pixels of a 16:9 picture, from whichever side limits it.
  const long long by_height = static_cast<long long>(area.height) * 16 / 9;
  const int width = static_cast<int>(std::min<long long>(area.width, by_height));
  const int height = static_cast<int>(static_cast<long long>(width) * 9 / 16);
  return {std::max(width, kSmallestWindowSide), std::max(height, kSmallestWindowSide)};
}

}  // namespace rb
