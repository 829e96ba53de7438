/*
 * Asks for Down and Up alone; pressed follows them, and other pointer events leave it as it is.
 */
#include "menus/press_controller.h"

bool press_controller::wants(rb::PointerEventKind kind) const {
  return kind == rb::PointerEventKind::Down || kind == rb::PointerEventKind::Up;
}

void press_controller::on_pointer_event(rb::PointerEventKind kind, const rb::PointerEventData&) {
  if (kind == rb::PointerEventKind::Down) pressed = true;
  else if (kind == rb::PointerEventKind::Up) pressed = false;
}
