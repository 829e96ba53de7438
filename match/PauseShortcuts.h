#pragma once
// Pausing without the button: Escape, P or a pad's Start opens and closes
// the pause panel, and a match that loses the window's focus pauses by
// itself (it stays paused when the focus comes back). Keys meant for a
// full-screen advert do nothing here.
#include "platform/core/Component.h"

class pause_controller;

class PauseShortcuts : public rb::Component {
 public:
  rb::Ref<pause_controller> controller;

 protected:
  void on_frame() override;

 private:
  bool start_held_[2] = {true, true};  // a press held from before does not count
};
