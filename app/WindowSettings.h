#pragma once
// The window a player left is the window the game opens again: its size in
// a window and the full-screen choice are kept in the stored settings. The
// command line wins over what is kept; a kept size is fitted to the screen
// again, since the screen may have changed since.
#include "app/Options.h"
#include "platform/window/Display.h"

namespace rebound {

// Stored keys.
inline constexpr const char* kWindowWidthKey = "window_width";
inline constexpr const char* kWindowHeightKey = "window_height";
inline constexpr const char* kFullscreenKey = "fullscreen";

// The window's size and full-screen choice from the options and the store
// (open already).
void choose_window(const Options& options, rb::WindowOptions& window);
// Keeps how the window stands now, writing only what changed.
void remember_window(const rb::WindowPlacement& placement);

}  // namespace rebound
