#pragma once
// The size a window opens at on a screen of a given usable area: as asked
// when it fits, else the largest 16:9 size inside the area (the game's
// shape), never below the smallest window.
namespace rb {

struct WindowSize {
  int width = 0, height = 0;
  bool operator==(const WindowSize& o) const { return width == o.width && height == o.height; }
  bool operator!=(const WindowSize& o) const { return !(*this == o); }
};

inline constexpr int kSmallestWindowSide = 64;

WindowSize fit_window(WindowSize wanted, WindowSize area);

}  // namespace rb
