#include "platform/ui/Button.h"

namespace rb {

void Button::handle_click(const PointerEventData&) { on_click.invoke(); }

}  // namespace rb
