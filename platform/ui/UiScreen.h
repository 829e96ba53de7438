#pragma once
// A screen or panel of the interface (a menu page, the pause panel).
//
// While one is active, the keyboard and gamepad focus stays among its
// buttons: the active screen with the highest priority wins, and among equals
// the one that appeared last (a sub-screen opening over the main panel takes
// the focus at once, and going back gives it back). Where no screen is active
// the keys drive nothing, so a match's fire keys never press its buttons.
//
// Once it has been active for `appear_seconds` (unscaled: its opening
// animation has ended) it writes the event "menu_screen" with its name and
// the window rectangle of each of its buttons, so a scripted run can click
// them. Keys move the focus at once but press nothing before then, so a
// fire key still held from a match cannot press a button of a page that is
// only just opening.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Affine2.h"

namespace rb {

class Button;
class Selectable;

class UiScreen : public Component {
 public:
  std::string screen_name;         // empty: the object's name
  float appear_seconds = 0;        // unscaled seconds until it has finished appearing
  int priority = 0;
  Ref<Button> back_button;         // Escape and the pad's B press it
  Ref<Button> system_back_button;  // the system's Back presses it; back_button when unset
  Ref<Selectable> first_selected;  // focused when the screen first takes the focus
  // The element that had the focus when the screen last lost it, so coming
  // back to a page lands where the player left it.
  Ref<Selectable> last_focused;
  // Space presses the focused element like Return; off where Space already
  // means something on this screen (holding it on the pause panel restarts).
  bool space_presses = true;

  const std::string& shown_name() const;
  bool has_appeared() const { return announced_; }

  // A screen stays active while it slides away. Leaving, it gives up the
  // focus and never announces itself; appearing again while still active
  // (the player came straight back) it takes the focus and announces itself
  // once it has finished appearing, as if it had just been opened.
  void begin_leaving();
  void begin_appearing();
  bool leaving() const { return leaving_; }

  // The screen that holds the focus now, if any.
  static UiScreen* top();
  // Its focusable elements in reading order (rows top to bottom, then left
  // to right): active, enabled, interactable, visible selectables.
  std::vector<Selectable*> focusables() const;
  // Whether focusables() would list `s`, found without walking the screen.
  bool offers(const Selectable& s) const;

 protected:
  void on_enabled() override;
  void on_disabled() override;
  void on_frame() override;

 private:
  void announce();
  double shown_at_ = 0;
  long order_ = 0;
  bool announced_ = false;
  bool leaving_ = false;
};

// The name a script or a log line gives an element: the text of its label
// as shown, else (and always for a text field) its object's name.
std::string shown_name(const GameObject& element);
// An element's rectangle in window pixels, origin top-left (as scripted
// pointer events give positions).
UiRect window_rect(const GameObject& element);

}  // namespace rb
