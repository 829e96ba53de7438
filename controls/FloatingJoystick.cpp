/*
 * Lets a touch in a screen region borrow the joystick's pad. A press records the finger and the
 * pad's home, moves the pad under the finger and passes the event on to the joystick; later events
 * from that finger follow the same path until its release sends the pad home. finger_ is the state
 * that ties this together: while it is set, other fingers are ignored and the layout's new home is
 * only noted.
 */
#include "controls/FloatingJoystick.h"

#include <climits>

#include "common/GameNames.h"
#include "controls/Joystick.h"
#include "platform/core/EventLog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/store/Store.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

bool FloatingJoystick::setting_on() {
  const char* key = store_keys::kFloatingJoystick;
  if (!rb::Store::has_key(key)) return false;
  // The INT_MIN fallback is neither 0 nor 1, so a value that falls back to it ends in the warning.
  const int v = rb::Store::get_int(key, INT_MIN);
  if (v == 0 || v == 1) return v == 1;
  static bool told = false;
  if (!told)
    rb::log::warn("settings: \"", key, "\" should be 0 or 1; the joysticks stay in their corners until it is "
                  "switched in SETTINGS");
  told = true;
  return false;
}

// The store writes the "setting" event.
void FloatingJoystick::set_setting(bool on) { rb::Store::set_int(store_keys::kFloatingJoystick, on ? 1 : 0); }

void FloatingJoystick::on_first_frame() { set_floating(setting_on()); }

void FloatingJoystick::set_floating(bool on) {
  if (!on) go_home();
  floating_ = on;
  // Off, the region takes no touches at all: what lies under it gets them.
  if (rb::Graphic* g = get_component<rb::Graphic>()) g->raycast_target = on;
}

void FloatingJoystick::set_home(rb::Vec2 anchored) {
  home_ = anchored;
  // While a finger holds the pad, go_home() applies the new home later.
  if (!holding() && joy && joy->Background) joy->Background->set_anchored_position(home_);
}

bool FloatingJoystick::wants(rb::PointerEventKind kind) const {
  using K = rb::PointerEventKind;
  return kind == K::Down || kind == K::Drag || kind == K::BeginDrag || kind == K::Up || kind == K::EndDrag;
}

void FloatingJoystick::on_pointer_event(rb::PointerEventKind kind, const rb::PointerEventData& data) {
  using K = rb::PointerEventKind;
  if (!joy || !joy->Background || joy->computer_only) return;  // no finger brings the computer's pad
  if (kind == K::Down) {
    // One finger at a time, and never one that steals a pad already held.
    if (!floating_ || holding() || joy->held()) return;
    finger_ = data.pointer_id;
    home_ = joy->Background->anchored_position();
    // Moving the pad before the event is passed on makes the press land on its centre, so the
    // joystick starts from zero.
    joy->Background->set_screen_position(data.position);
    const rb::Vec2 at = joy->Background->anchored_position();
    rb::EventLog::emit("joystick_placed", {{"player", player}, {"x", at.x}, {"y", at.y}});
  }
  if (data.pointer_id != finger_) return;
  joy->on_pointer_event(kind, data);
  // The joystick has let go by now, so the pad moves with no finger on it. An EndDrag after an Up
  // finds finger_ cleared and stops at the check above.
  if (kind == K::Up || kind == K::EndDrag) go_home();
}

void FloatingJoystick::go_home() {
  if (!holding()) return;
  // Cleared before the pad is checked, so the region is free again even if the pad is gone.
  finger_ = kNone;
  if (!joy || !joy->Background) return;
  joy->Background->set_anchored_position(home_);
  rb::EventLog::emit("joystick_home", {{"player", player}});
}
