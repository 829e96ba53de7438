/*
 * Reports a click to the event log if that is open, then runs the button's listeners.
 */
#include "platform/ui/Button.h"

#include "platform/core/EventLog.h"
#include "platform/ui/UiScreen.h"

namespace rb {

void Button::handle_click(const PointerEventData&) {
  if (EventLog::is_open()) EventLog::emit("button", {{"name", shown_name(game_object())}});
  on_click.invoke();
}

}  // namespace rb
