#pragma once
// Keeps a text showing the duel's running tally, on the winner screen and
// the pause panel. It reads the tally every frame, so it is right whenever
// its screen appears, paused or not.
#include "platform/core/Component.h"

namespace rb {
class Text;
}

class TallyLabel : public rb::Component {
 public:
  rb::Ref<rb::Text> text;

 protected:
  void on_frame() override;
};
