/*
 * Chooses the window from the command line first and the store second, and writes back its later
 * state, holding sizes to the same limits both ways.
 */
#include "app/WindowSettings.h"

#include "platform/store/Store.h"
#include "platform/window/WindowFit.h"

namespace rebound {

namespace {

constexpr int kLargestSide = 16384;

bool usable_side(int n) { return n >= rb::kSmallestWindowSide && n <= kLargestSide; }

void keep(const char* key, int value) {
  // The fallback differs from value, so a read that falls back to it leads to a write.
  if (!rb::Store::has_key(key) || rb::Store::get_int(key, value + 1) != value) rb::Store::set_int(key, value);
}

}  // namespace

void choose_window(const Options& o, rb::WindowOptions& w) {
  w.width = o.width;
  w.height = o.height;
  // A size asked for on the command line is taken as it is.
  w.fit_to_screen = o.size.empty();
  if (o.size.empty()) {
    // The fallback of -1 fails usable_side, so unless both sides are usable the width and height
    // from the options stay.
    const int width = rb::Store::get_int(kWindowWidthKey, -1), height = rb::Store::get_int(kWindowHeightKey, -1);
    if (usable_side(width) && usable_side(height)) {
      w.width = width;
      w.height = height;
    }
  }
  if (o.fullscreen || o.windowed) w.fullscreen = o.fullscreen;
  else w.fullscreen = rb::Store::get_int(kFullscreenKey, 0) == 1;
}

void remember_window(const rb::WindowPlacement& p) {
  // An unusable size leaves the kept one alone; the full-screen choice is still stored.
  if (usable_side(p.width) && usable_side(p.height)) {
    keep(kWindowWidthKey, p.width);
    keep(kWindowHeightKey, p.height);
  }
  keep(kFullscreenKey, p.fullscreen ? 1 : 0);
}

}  // namespace rebound
