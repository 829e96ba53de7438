/*
 * Asks the run's own switch first and reads the stored choice only when that is false.
 */
#include "ads/AdvertsOff.h"

#include "common/GameNames.h"
#include "platform/ads/Ads.h"
#include "platform/store/Store.h"

bool adverts_switched_off() { return rb::Ads::switched_off() || rb::Store::get_int(store_keys::kAdsOff) != 0; }
