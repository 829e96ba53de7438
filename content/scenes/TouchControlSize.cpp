/*
 * Turns the screen's density and canvas size into one scale for the touch controls. A plausible
 * density gives the scale at which the pad has its intended physical width, otherwise the scale
 * starts at 1; both are then capped by largest_fitting_scale.
 */
#include "content/scenes/TouchControlSize.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace content::scenes {

using namespace touch_layout;

namespace {

float fit(rb::Vec2 canvas, float width, float height) {
  return std::min(canvas.x / width, canvas.y * kHeightShare / height);
}

// Said once per run: a display that reports nothing, or nonsense, keeps
// reporting it.
void report_fallback(float pixels_per_inch) {
  static bool told_unknown = false, told_implausible = false;
  if (pixels_per_inch == 0) {
    if (!told_unknown) rb::log::debug("touch controls: the display's density is not known; sized by the window");
    told_unknown = true;
  } else if (!told_implausible) {
    rb::log::info("touch controls: the display reports ", pixels_per_inch,
                  " pixels per inch, which cannot be right; sized by the window instead");
    told_implausible = true;
  }
}

}  // namespace

float largest_fitting_scale(rb::Vec2 canvas) {
  // Written as negated comparisons so that NaN also ends here, as zero and negative sizes do,
  // before any division result is used.
  if (!(canvas.x > 0) || !(canvas.y > 0)) return 1;
  // The roomier arrangement wins. A 720 x 1280 canvas allows min(0.8, 2.46) = 0.8 beside and
  // min(1.29, 1.52) = 1.29 above, so the cap is 1.29.
  return std::max(fit(canvas, kBesideWidth, kBesideHeight), fit(canvas, kAboveWidth, kAboveHeight));
}

bool fits_beside(rb::Vec2 canvas, float scale) {
  // A hair of slack so that the scale that exactly fits counts as fitting.
  return fit(canvas, kBesideWidth, kBesideHeight) >= scale * 0.9999f;
}

TouchControlSize touch_control_size(float pixels_per_inch, float pixels_per_unit, rb::Vec2 canvas) {
  TouchControlSize out;
  const bool known = std::isfinite(pixels_per_inch) && pixels_per_inch >= kMinPlausibleDensity &&
                     pixels_per_inch <= kMaxPlausibleDensity && pixels_per_unit > 0;
  if (known) {
    const float pad_units = kPadMillimetres / 25.4f * pixels_per_inch / pixels_per_unit;
    out.scale = pad_units / kPad;
  } else {
    // A non-finite density becomes -1, which keeps it apart from 0, the value for unknown.
    report_fallback(std::isfinite(pixels_per_inch) ? pixels_per_inch : -1);
  }
  out.scale = std::min(out.scale, largest_fitting_scale(canvas));
  // Computed after the cap, so it is the width really used and can be below kPadMillimetres.
  if (known) out.pad_mm = out.scale * kPad * pixels_per_unit / pixels_per_inch * 25.4f;
  return out;
}

}  // namespace content::scenes
