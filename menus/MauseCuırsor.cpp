#include "menus/MauseCuırsor.h"

#include "menus/PointerDelegates.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/FocusNavigator.h"

void MauseCuırsor::on_first_frame() {
  listen_to_pointer(*this);
}

// The pointer picture follows the mouse only: the keyboard focus and
// fingers leave it alone.
void MauseCuırsor::OnPointerEnterDelegate(const rb::PointerEventData& e) {
  if (e.pointer_id != -1) return;
  rb::Cursor::set(hover_cursor, rb::Vec2(0));
  showing_ = true;
}

void MauseCuırsor::OnPointerExitDelegate(const rb::PointerEventData& e) {
  if (e.pointer_id != -1) return;
  rb::Cursor::reset();
  showing_ = false;
}

// An element hidden under the pointer (its screen went away) never hears
// the pointer leave; the system pointer comes back with it.
void MauseCuırsor::on_disabled() {
  if (showing_) rb::Cursor::reset();
  showing_ = false;
}
