/*
 * The store holds the only copy of the value: value() reads it afresh for each step and each
 * display.
 */
#include "menus/StoredSwitch.h"

#include <algorithm>

#include "common/StoredChoice.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

int StoredSwitch::value() const { return stored_choice::read(key.c_str(), lo, hi, fallback); }

void StoredSwitch::on_first_frame() {
  show();
  if (button) button->on_click.add_listener([ref = rb::Ref<StoredSwitch>(this)] {
    if (ref) ref->step(1);
  });
}

// A page opened again shows what another page (or another run) stored.
void StoredSwitch::on_enabled() { show(); }

void StoredSwitch::step(int delta) {
  const int now = value();
  int next = now + delta * stride;
  if (wrap) {
    const int span = hi - lo + 1;
    // In C++ a negative remainder stays negative, hence the second + span. With lo 0 and hi 2, one
    // step down from 0 gives (-1 % 3 + 3) % 3 = 2.
    next = lo + ((next - lo) % span + span) % span;
  } else {
    next = std::clamp(next, lo, hi);
  }
  if (next != now || !rb::Store::has_key(key)) rb::Store::set_int(key, next);
  show();
}

void StoredSwitch::show() {
  const int v = value();
  if (label) label->text = caption ? caption(v) : std::to_string(v);
  on_value.invoke(v);
}
