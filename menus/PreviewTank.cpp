/*
 * Pointer events and the frame tick work on the same state: events set dragging_ and reset
 * still_for_, and on_frame reads them to decide whether the model may turn by itself. A tap and
 * the gun timer both go through next_gun, so either one restarts the full wait for the next gun.
 */
#include "menus/PreviewTank.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

bool PreviewTank::wants(rb::PointerEventKind kind) const {
  using K = rb::PointerEventKind;
  return kind == K::Down || kind == K::Up || kind == K::Click || kind == K::BeginDrag || kind == K::Drag ||
         kind == K::EndDrag;
}

void PreviewTank::on_pointer_event(rb::PointerEventKind kind, const rb::PointerEventData& e) {
  using K = rb::PointerEventKind;
  switch (kind) {
    // A press alone restarts the wait, so the idle turn stops before a drag begins.
    case K::Down: still_for_ = 0; break;
    case K::BeginDrag: dragging_ = true; break;
    case K::Drag:
      // Dragging right turns the near side of the tank to the right.
      if (rb::Transform* t = model.get()) t->rotate(rb::Vec3(0, -e.delta.x * degrees_per_pixel, 0));
      still_for_ = 0;
      break;
    case K::EndDrag:
    case K::Up: dragging_ = false; break;
    case K::Click:
      // A tap that did not turn the tank shows the next gun.
      if (!e.dragging) next_gun();
      break;
    default: break;
  }
}

void PreviewTank::on_enabled() {
  gun_timer_ = gun_seconds;
  // The wait counts as already over, so the idle turn needs no 1.5 s pause after enabling.
  still_for_ = idle_after_drag;
  show_gun(gun_);
}

void PreviewTank::next_gun() {
  if (guns.empty()) return;
  // With three guns, index 2 gives (2 + 1) % 3 = 0; the empty check above keeps the divisor from
  // being zero.
  show_gun((gun_ + 1) % static_cast<int>(guns.size()));
  gun_timer_ = gun_seconds;
}

void PreviewTank::show_gun(int index) {
  gun_ = index;
  for (size_t i = 0; i < guns.size(); ++i)
    if (rb::GameObject* g = guns[i].get()) g->set_active(static_cast<int>(i) == gun_);
}

void PreviewTank::on_frame() {
  // Unscaled time keeps the preview moving even when the game's time scale is 0.
  const float dt = rb::Time::unscaled_delta_time();
  still_for_ += dt;
  if (!dragging_ && still_for_ >= idle_after_drag)
    if (rb::Transform* t = model.get()) t->rotate(rb::Vec3(0, idle_degrees_per_second * dt, 0));
  gun_timer_ -= dt;
  if (gun_timer_ <= 0) next_gun();
}
