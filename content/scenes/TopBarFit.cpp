/*
 * Each frame, scales every corner card to the room between its corner and the middle button, and
 * logs the smallest scale when that changes.
 */
#include "content/scenes/TopBarFit.h"

#include <algorithm>
#include <cmath>

#include "platform/core/EventLog.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace content::scenes {

void TopBarFit::on_frame() {
  const rb::Canvas* canvas = get_component<rb::Canvas>();
  if (!canvas || !middle) return;
  const float half_edge = canvas->canvas_rect().width / 2;
  const float half_button = middle->size_delta.x / 2;
  float smallest = 1;
  for (const auto& card : cards) {
    rb::RectTransform* c = card.get();
    if (!c || c->size_delta.x <= 0) continue;
    // On a 720-unit canvas with a 96-unit button, a 300-unit card set in by 24 has 360 - 48 - 12 -
    // 24 = 276 units, so it shrinks to 0.92. Negative room still gives kSmallest.
    const float room = half_edge - half_button - gap - std::abs(c->anchored_position().x);
    const float s = std::clamp(room / c->size_delta.x, kSmallest, 1.0f);
    smallest = std::min(smallest, s);
    // Rewriting an unchanged scale would mark the card moved every frame.
    if (c->transform().local_scale().x != s) c->transform().set_local_scale(rb::Vec3(s, s, 1));
  }
  if (smallest != shown_) {
    shown_ = smallest;
    rb::EventLog::emit("hud_cards", {{"scale", std::round(static_cast<double>(smallest) * 100) / 100}});
  }
}

}  // namespace content::scenes
