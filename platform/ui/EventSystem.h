#pragma once
// The interface's engine service: after the input source has run it reads
// this frame's pointer events, finds the topmost raycast-target graphic under
// each pointer (screen canvases, highest sort order first, later siblings
// first), and delivers enter, exit, down, up, click and drag events. It uses
// no clock, so it works at any time scale, and needs no window.
//
// It installs itself the first time a canvas is created; tests may call
// install() directly.
#include <vector>

#include "platform/ui/PointerEvents.h"

namespace rb {

class Graphic;
class GameObject;

class EventSystem {
 public:
  static void install();
  // Pixels a press must move before it becomes a drag.
  static void set_drag_threshold(float pixels);
  // The topmost graphic under a screen point (pixels, origin lower-left).
  static Graphic* raycast(Vec2 screen_point);
  // Whether any pointer is over an interface element now.
  static bool pointer_over_ui(int pointer_id = -1);
  // Screen pixels (origin lower-left) from the input facade's top-left pixels.
  static Vec2 to_screen(Vec2 input_pixels);
};

}  // namespace rb
