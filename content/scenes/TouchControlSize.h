#pragma once
// How big the touch controls are: a thumb's size on screen wherever the
// display says how dense its pixels are, else the sizes of the 1280 x 720
// layout scaled with the canvas. Either way no bigger than lets both
// players' pads and fire buttons fit the screen.
#include "platform/core/Math.h"

namespace content::scenes {

struct TouchControlSize {
  // Multiplies every size and margin of the reference layout (a 220-unit
  // pad); 1 is the reference layout itself.
  float scale = 1;
  // The pad's width in millimetres, when the density was known and used.
  float pad_mm = 0;
};

// The reference layout, in canvas units, and what it needs of the canvas.
namespace touch_layout {
inline constexpr float kPad = 220, kKnob = 96, kFire = 130, kMargin = 40;
// Fire button's corner from the screen corner: beside the pad (towards the
// middle) or above it.
inline constexpr rb::Vec2 kBeside{300, 60}, kAbove{kMargin + (kPad - kFire) / 2, kMargin + kPad + 30};
// Both players side by side with their buttons beside the pads.
inline constexpr float kBesideWidth = 900, kBesideHeight = kMargin + kPad;
// Both players with their buttons above the pads (a tall screen).
inline constexpr float kAboveWidth = 2 * (kMargin + kPad) + kMargin, kAboveHeight = kAbove.y + kFire;
// At most this share of the screen's height goes to the controls.
inline constexpr float kHeightShare = 0.5f;
}  // namespace touch_layout

// The pad's width on a thumb-sized display.
inline constexpr float kPadMillimetres = 24;
// Densities outside this range are a display reporting nonsense (a
// projector, a virtual screen with no size, a broken EDID).
inline constexpr float kMinPlausibleDensity = 40, kMaxPlausibleDensity = 1200;

// `pixels_per_inch` of the screen (0 unknown), `pixels_per_unit` the
// canvas's scale factor, `canvas` its size in canvas units.
TouchControlSize touch_control_size(float pixels_per_inch, float pixels_per_unit, rb::Vec2 canvas);
// The largest scale at which both players' controls fit `canvas`.
float largest_fitting_scale(rb::Vec2 canvas);
// With their fire buttons beside the pads at `scale`, the controls fit.
bool fits_beside(rb::Vec2 canvas, float scale);

}  // namespace content::scenes
