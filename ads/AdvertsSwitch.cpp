/*
 * Flips the stored choice on a press, then sets the label from what the store now holds.
 */
#include "ads/AdvertsSwitch.h"

#include "common/GameNames.h"
#include "platform/ads/Ads.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

void AdvertsSwitch::on_first_frame() {
  show();
  // The listener may outlive this component, so it holds a Ref and tests it first.
  if (button) button->on_click.add_listener([ref = rb::Ref<AdvertsSwitch>(this)] {
    if (ref) ref->flip();
  });
}

void AdvertsSwitch::flip() {
  const bool off = rb::Store::get_int(store_keys::kAdsOff) != 0;
  rb::Store::set_int(store_keys::kAdsOff, off ? 0 : 1);
  show();
}

void AdvertsSwitch::show() {
  if (!label) return;
  const bool off = rb::Store::get_int(store_keys::kAdsOff) != 0;
  // The stored choice outranks the run's switch: with --no-ads, a stored 1 reads ADVERTS OFF and a
  // stored 0 reads ADVERTS OFF FOR NOW.
  label->text = off ? "ADVERTS OFF" : rb::Ads::switched_off() ? "ADVERTS OFF FOR NOW" : "ADVERTS ON";
}
