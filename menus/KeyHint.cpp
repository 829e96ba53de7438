#include "menus/KeyHint.h"

#include "menus/TouchControlsShown.h"
#include "platform/core/EventLog.h"
#include "platform/core/GameObject.h"

void KeyHint::apply() {
  if (!line) return;
  // The match's touch controls, hidden or not (they may be put away while
  // a panel is open, and still tell who plays).
  if (!touch_) touch_ = rb::GameObject::find_object_of_type<TouchControlsShown>(true);
  if (touch_ && !touch_->settled()) return;
  const bool show = !touch_ || !touch_->shown();
  if (line->active_self() == show) return;
  line->set_active(show);
  rb::EventLog::emit("key_hint", {{"shown", show}, {"panel", game_object().name()}});
}
