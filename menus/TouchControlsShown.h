#pragma once
// Shows the on-screen sticks and fire buttons only to someone who touches:
// from the start on a touch device, and on a desktop once a finger comes
// down; keys or a gamepad driving hide them again (they would only cover
// the lower arena). Hidden controls stay where they are and keep working,
// so the first touch already drives. Writes the event "touch_controls" at
// each change.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rb {
class CanvasGroup;
}

class TouchControlsShown : public rb::Component {
 public:
  rb::Ref<rb::CanvasGroup> group;  // over every control
  // A replay: nobody drives, so the controls stay hidden and a touch goes
  // through them to the replay's own buttons.
  bool replay = false;
  bool shown() const { return shown_; }
  // Whether shown() tells yet: it is settled on the first frame.
  bool settled() const { return settled_; }

 protected:
  void on_first_frame() override;
  void on_frame() override;

 private:
  void show(bool on);
  bool pad_drives();
  bool shown_ = true;
  bool settled_ = false;
  std::array<std::array<bool, 16>, 2> pad_before_{};
};
