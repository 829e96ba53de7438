#pragma once
// Sizes and places one player's touch controls in their lower corner: the
// pad, its knob and the fire button, all at the size TouchControlSize picks
// for the screen (a thumb's size where the display's density is known).
// The fire button sits beside the pad, towards the screen's middle, while
// both players' controls fit that way, and above the pad on a narrow
// (portrait) screen; a player alone has it in the other lower corner. Lays
// out again whenever the screen's size or density changes (a resize, a
// turned phone, the window moved to another monitor). Each corner keeps clear
// of the screen's safe-area insets (a notch, rounded corners).
#include "content/scenes/TouchControlSize.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class FloatingJoystick;
namespace rb {
class RectTransform;
}

namespace content::scenes {

class TouchControlLayout : public rb::Component {
 public:
  rb::Ref<rb::RectTransform> pad, knob, fire;
  // When set, the pad's home goes through it (it may have the pad away
  // under a finger).
  rb::Ref<FloatingJoystick> floating;
  float side = -1;       // the pad's corner: -1 the left, +1 the right
  float fire_side = -1;  // the fire button's corner

  // Lays out for a canvas of `canvas` units at `pixels_per_unit` on a
  // screen of `pixels_per_inch` (0 unknown); says whether the fire button
  // went above the pad.
  bool place(rb::Vec2 canvas, float pixels_per_unit, float pixels_per_inch);
  // The reference layout (scale 1 on a 1280 x 720 canvas), quietly: what the
  // controls look like until their first frame fits them to the screen.
  void place_reference() { arrange({1280, 720}, 1); }
  const TouchControlSize& size() const { return size_; }

 protected:
  void on_frame() override;

 private:
  // Sizes and places everything at `scale`; says whether the fire button
  // went above the pad.
  bool arrange(rb::Vec2 canvas, float scale);
  TouchControlSize size_;
  rb::Vec2 seen_screen_{-1};
  float seen_density_ = -1;
  rb::Vec4 seen_insets_{-1};
  // Canvas units each lower corner is moved in by: x from its side, y up.
  rb::Vec2 pad_inset_{0}, fire_inset_{0};
  int placed_ = 0;  // 0 not yet, 1 beside, 2 above, 3 the other corner
  float placed_scale_ = 0;
};

}  // namespace content::scenes
