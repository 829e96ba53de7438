#pragma once
// Keeps the cards in a match's top corners clear of the button in the
// middle of the top edge: on a narrow (portrait) screen a card too wide for
// its half of the edge shrinks about its own corner until a gap is left
// beside the button. On wider screens the cards keep their size.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace rb {
class RectTransform;
}

namespace content::scenes {

class TopBarFit : public rb::Component {
 public:
  rb::Ref<rb::RectTransform> middle;              // anchored at the middle of the top edge
  std::vector<rb::Ref<rb::RectTransform>> cards;  // each anchored at a top corner, its pivot there
  float gap = 12;                                 // canvas units left between a card and the button
  static constexpr float kSmallest = 0.5f;        // of a card's own size

 protected:
  // Writes "hud_cards" (`scale`, the smallest card's) when the cards shrink
  // or grow again; full size, as on most screens, says nothing.
  void on_frame() override;

 private:
  float shown_ = 1;
};

}  // namespace content::scenes
