#include "content/scenes/TouchControlLayout.h"

#include "platform/core/EventLog.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace content::scenes {

bool TouchControlLayout::place(float canvas_width) {
  const bool go_above = canvas_width < min_width;
  if (!fire) return go_above;
  const rb::Vec2 at = go_above ? above : beside;
  fire->set_anchored_position({-side * at.x, at.y});
  const int now = go_above ? 2 : 1;
  if (now != placed_) {
    placed_ = now;
    rb::EventLog::emit("touch_layout", {{"side", side < 0 ? "left" : "right"},
                                        {"fire", go_above ? "above" : "beside"}});
  }
  return go_above;
}

void TouchControlLayout::on_frame() {
  if (!fire) return;
  if (const rb::Canvas* c = fire->canvas()) place(c->canvas_rect().width);
}

}  // namespace content::scenes
