#pragma once
// Pausing without the button: Escape, P or a pad's Start opens and closes
// the pause panel, and a match that loses the window's focus pauses by
// itself (it stays paused when the focus comes back). Keys meant for a
// full-screen advert do nothing here. The players' fire keys are claimed
// for the match, so a fire key on P fires instead of pausing (and one on
// F11 leaves the window as it is).
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/input/KeyCode.h"

class pause_controller;
namespace rb {
class Text;
}

class PauseShortcuts : public rb::Component {
 public:
  rb::Ref<pause_controller> controller;
  // The panel's line about the keys, and what it says instead when a
  // player fires with P (which then no longer pauses).
  rb::Ref<rb::Text> hint;
  std::string hint_when_p_fires;

 protected:
  void on_created() override;
  void on_frame() override;
  void on_destroyed() override;

 private:
  // What the live keys and pads ask of the pause this frame.
  bool live_toggle(const pause_controller& pause, bool start_pressed) const;
  std::vector<rb::KeyCode> claimed_;
  bool start_held_[2] = {true, true};  // a press held from before does not count
};
