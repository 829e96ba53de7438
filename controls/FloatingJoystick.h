#pragma once
// The floating joystick: while the setting is on, a touch anywhere in the
// player's lower corner region (this object's rectangle, which lies under
// the pads and buttons so they still take their own touches) brings the
// pad there, centred under the finger, and the finger drives it from that
// point as if it had pressed the pad. When the finger lifts, the pad goes
// back to its home in the corner. With the setting off the region is
// switched off and the pad stays put.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/PointerEvents.h"

class Joystick;

class FloatingJoystick : public rb::Component, public rb::PointerHandler {
 public:
  rb::Ref<Joystick> joy;
  int player = 1;  // for the event log

  // The stored setting (store_keys::kFloatingJoystick): 1 on; absent or 0
  // off; anything else is reported once and read as off, and left stored.
  static bool setting_on();
  static void set_setting(bool on);

  // Switches the region on or off (off sends a held pad home first).
  void set_floating(bool on);
  bool floating() const { return floating_; }
  // A finger has brought the pad here and still holds it.
  bool holding() const { return finger_ != kNone; }
  // Where the pad rests (its anchored position); the layout keeps it
  // current, and while the pad is away it only takes note.
  void set_home(rb::Vec2 anchored);

  bool wants(rb::PointerEventKind kind) const override;
  void on_pointer_event(rb::PointerEventKind kind, const rb::PointerEventData& data) override;
  bool drags_from_press() const override { return true; }

 protected:
  void on_first_frame() override;
  void on_disabled() override { go_home(); }

 private:
  static constexpr int kNone = -2;
  void go_home();
  bool floating_ = false;
  int finger_ = kNone;
  rb::Vec2 home_{0};
};
