#pragma once
// Keeps a player's fire button clear of the other player's controls: beside
// the pad, towards the screen's middle, while the screen is wide enough for
// both players' pads and buttons; above the pad on a narrow (portrait) one.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rb {
class RectTransform;
}

namespace content::scenes {

class TouchControlLayout : public rb::Component {
 public:
  rb::Ref<rb::RectTransform> fire;
  float side = -1;             // -1 the left corner, +1 the right
  rb::Vec2 beside{300, 60};    // from the corner, canvas units
  rb::Vec2 above{85, 290};
  float min_width = 900;       // canvas width below which the button goes above

  // Places the button for a canvas this wide; says whether it went above.
  bool place(float canvas_width);

 protected:
  void on_frame() override;

 private:
  int placed_ = 0;  // 0 not yet, 1 beside, 2 above
};

}  // namespace content::scenes
