/*
 * Counts any nonzero stored value as off, not just 1.
 */
#include "ads/AdvertSwitch.h"

#include "platform/ads/Ads.h"
#include "platform/store/Store.h"

bool adverts_switched_off() { return rb::Ads::switched_off() || rb::Store::get_int(kAdsOffKey) != 0; }
