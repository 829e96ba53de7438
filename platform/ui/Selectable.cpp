/*
 * Keeps track of which pointers hover over and hold a control, derives one selection state from
 * that and from the interactable flags, and shows it on a graphic. Pointer events only update the
 * id lists and call the subclass hooks; the look follows in on_frame, which compares the current
 * state with the last one shown. Colour tints fade there, while other transitions switch at once
 * through refresh_look.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace rb {

namespace {

// The id lists act as sets: a repeated Enter or Down counts once, and removing an absent id does
// nothing.
void drop(std::vector<int>& ids, int id) { ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end()); }
void add(std::vector<int>& ids, int id) {
  if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}

}  // namespace

Graphic* Selectable::graphic() const {
  if (Graphic* g = target_graphic.get()) return g;
  return get_component<Graphic>();
}

bool Selectable::is_interactable() const {
  if (!interactable) return false;
  for (const CanvasGroup* g : groups_above())
    if (g->enabled() && !g->interactable) return false;
  return true;
}

SelectionState Selectable::state() const {
  // The order is the priority: disabled hides a press, and a press hides a hover.
  if (!is_interactable()) return SelectionState::Disabled;
  if (pressed()) return SelectionState::Pressed;
  if (hovered()) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

namespace {

Color tint_for(const ColorBlock& b, SelectionState s) {
  switch (s) {
    case SelectionState::Highlighted: return b.highlighted;
    case SelectionState::Pressed: return b.pressed;
    case SelectionState::Disabled: return b.disabled;
    case SelectionState::Normal: break;
  }
  return b.normal;
}

SpritePtr sprite_for(const SpriteState& sp, SelectionState s) {
  switch (s) {
    case SelectionState::Highlighted: return sp.highlighted;
    case SelectionState::Pressed: return sp.pressed;
    case SelectionState::Disabled: return sp.disabled;
    case SelectionState::Normal: break;
  }
  // Null lets the image fall back to its override or its own sprite.
  return nullptr;
}

}  // namespace

void Selectable::refresh_look() {
  shown_ = state();
  have_shown_ = true;
  // Cancels a running fade, which would otherwise overwrite this look on the next frame.
  fade_left_ = 0;
  Graphic* g = graphic();
  if (!g) return;
  switch (transition) {
    case Transition::ColorTint: g->state_tint = tint_for(colors, shown_); break;
    case Transition::SpriteSwap:
      if (auto* img = dynamic_cast<Image*>(g)) img->state_sprite = sprite_for(sprites, shown_);
      break;
    case Transition::None: break;
  }
}

bool Selectable::wants(PointerEventKind kind) const {
  using K = PointerEventKind;
  return kind == K::Enter || kind == K::Exit || kind == K::Down || kind == K::Up || kind == K::Click;
}

void Selectable::on_pointer_event(PointerEventKind kind, const PointerEventData& e) {
  using K = PointerEventKind;
  switch (kind) {
    case K::Enter: add(hover_ids_, e.pointer_id); break;
    case K::Exit: drop(hover_ids_, e.pointer_id); break;
    case K::Down:
      // The id is recorded even when the control is not interactable; only the hooks are gated.
      // Hover and press therefore stay true to the pointers if the control becomes interactable
      // while held.
      add(press_ids_, e.pointer_id);
      if (is_interactable()) handle_press(e);
      break;
    case K::Up:
      drop(press_ids_, e.pointer_id);
      if (is_interactable()) handle_release(e);
      break;
    case K::Click:
      if (is_interactable()) handle_click(e);
      break;
    case K::BeginDrag:
    case K::Drag:
      if (is_interactable()) handle_drag(e);
      break;
    case K::EndDrag: break;
  }
}

void Selectable::on_enabled() { refresh_look(); }

void Selectable::on_disabled() {
  // Cleared before the refresh, so that neither the look shown now nor a later enable carries an
  // old hover or press.
  hover_ids_.clear();
  press_ids_.clear();
  refresh_look();
}

void Selectable::on_frame() {
  Graphic* g = graphic();
  const SelectionState now = state();
  if (!have_shown_ || transition != Transition::ColorTint || !g) {
    if (!have_shown_ || now != shown_) refresh_look();
    return;
  }
  if (now != shown_) {
    // Starts from the tint on screen, so a state change in the middle of a fade continues without
    // a jump.
    fade_from_ = g->state_tint;
    fade_left_ = colors.fade_duration;
    shown_ = now;
  }
  const Color target = tint_for(colors, shown_);
  if (fade_left_ > 0) {
    // Unscaled: buttons must answer while the game is paused.
    fade_left_ -= Time::unscaled_delta_time();
    // With a duration of 0.1 and 0.075 left, t is 0.25. The clamp at zero makes the last step land
    // exactly on the target.
    const float t = colors.fade_duration > 0 ? 1 - std::max(0.0f, fade_left_) / colors.fade_duration : 1;
    g->state_tint = color_lerp(fade_from_, target, t);
  } else {
    g->state_tint = target;
  }
}

}  // namespace rb
