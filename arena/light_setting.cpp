/*
 * A button that flips the stored night mode and shows the matching picture; `open` mirrors the
 * stored value.
 */
#include "arena/light_setting.h"

#include "common/GameNames.h"
#include "platform/core/GameObject.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

void light_setting::on_first_frame() {
  open = rb::Store::get_int(store_keys::kNightMode) != 0;
  show(open ? light_close : light_open);
  // The listener holds a Ref and tests it, so a click after this component is gone does nothing.
  if (light_bt) light_bt->on_click.add_listener([ref = rb::Ref<light_setting>(this)] {
    if (ref) ref->open_close();
  });
}

void light_setting::open_close() {
  const bool was_on = open;
  open = !open;
  // Same pairing as at start: night mode on shows light_close.
  show(was_on ? light_open : light_close);
  rb::Store::set_int(store_keys::kNightMode, was_on ? 0 : 1);
}

void light_setting::show(const rb::SpritePtr& sprite) {
  if (!light_bt) return;
  if (auto* image = light_bt->get_component<rb::Image>()) image->override_sprite = sprite;
}
