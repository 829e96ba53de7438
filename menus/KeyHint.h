#pragma once
// A line about keys ("hold SPACE to play again") is shown only to someone
// who plays with keys or a pad: while fingers drive (the touch controls are
// shown) it names keys the player does not have, so it is put away. Sits on
// the line's parent, which shows and hides it; writes "key_hint" at each
// change.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class TouchControlsShown;

class KeyHint : public rb::Component {
 public:
  rb::Ref<rb::GameObject> line;

 protected:
  void on_enabled() override { apply(); }
  void on_frame() override { apply(); }

 private:
  void apply();
  rb::Ref<TouchControlsShown> touch_;
};
