/*
 * Fits one player's pad, knob and fire button to the screen. on_frame notices a changed screen and
 * calls place(), which works out the insets and the scale and hands over to arrange() for the
 * actual sizes and positions. arrange() reads the stored insets, so they must be set before it
 * runs.
 */
#include "content/scenes/TouchControlLayout.h"

#include <algorithm>

#include "controls/FloatingJoystick.h"
#include "platform/core/EventLog.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace content::scenes {

using namespace touch_layout;

bool TouchControlLayout::arrange(rb::Vec2 canvas, float k) {
  if (pad) {
    pad->set_size(rb::Vec2(kPad * k));
    // Multiplying by -side points the offset inwards from either edge. At scale 1 without insets
    // the left pad's centre is at (150, 150) and the right one's at (-150, 150).
    const rb::Vec2 home(-side * ((kMargin + kPad / 2) * k + pad_inset_.x), (kMargin + kPad / 2) * k + pad_inset_.y);
    if (floating)
      floating->set_home(home);
    else
      pad->set_anchored_position(home);
  }
  if (knob) knob->set_size(rb::Vec2(kKnob * k));
  const bool alone = fire_side != side;
  const bool above = !alone && !fits_beside(canvas, k);
  if (fire) {
    fire->set_size(rb::Vec2(kFire * k));
    // A lone player's button sits 60 units in from its corner at scale 1. Above the pad, 85 + 130
    // / 2 = 150 puts it on the pad's centre line.
    const rb::Vec2 at = alone ? rb::Vec2(kMargin * 1.5f) : above ? kAbove : kBeside;
    fire->set_anchored_position({-fire_side * (at.x * k + fire_inset_.x), at.y * k + fire_inset_.y});
  }
  return above;
}

bool TouchControlLayout::place(rb::Vec2 canvas, float pixels_per_unit, float pixels_per_inch) {
  const rb::Vec4 px = rb::Input::safe_insets();  // left, top, right, bottom
  const auto inset = [&](float corner) {
    // Insets come in pixels: 60 at 2 pixels per unit make 30 canvas units. The floor keeps a zero
    // scale factor from dividing by zero.
    return rb::Vec2(corner < 0 ? px.x : px.z, px.w) / std::max(pixels_per_unit, 1e-3f);
  };
  pad_inset_ = inset(side);
  fire_inset_ = inset(fire_side);
  size_ = touch_control_size(pixels_per_inch, pixels_per_unit, canvas);
  const float k = size_.scale;
  const bool above = arrange(canvas, k);
  const bool alone = fire_side != side;
  const int now = alone ? 3 : above ? 2 : 1;
  // placed_ starts at 0, so the first call always reports; a change of insets alone moves the
  // controls without an event.
  if (now != placed_ || k != placed_scale_) {
    placed_ = now;
    placed_scale_ = k;
    rb::EventLog::emit("touch_layout", {{"side", side < 0 ? "left" : "right"},
                                        {"fire", alone ? "corner" : above ? "above" : "beside"},
                                        {"scale", k},
                                        {"pad_mm", size_.pad_mm}});
  }
  return above;
}

void TouchControlLayout::on_frame() {
  // Only the screen's size, density and safe area change a screen canvas's
  // layout; checking those costs nothing on the frames where none moved.
  const rb::Vec2 screen = rb::Input::screen_size();
  const float density = rb::Input::screen_density();
  const rb::Vec4 insets = rb::Input::safe_insets();
  if (screen == seen_screen_ && density == seen_density_ && insets == seen_insets_) return;
  const rb::RectTransform* own = pad ? pad.get() : fire.get();
  const rb::Canvas* c = own ? own->canvas() : nullptr;
  if (!c) return;
  // Remembered only once a canvas is found, so a layout that could not run is tried again next
  // frame.
  seen_screen_ = screen;
  seen_density_ = density;
  seen_insets_ = insets;
  place(c->canvas_rect().size(), c->scale_factor(), density);
}

}  // namespace content::scenes
