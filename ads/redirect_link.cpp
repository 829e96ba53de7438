/*
 * Sends the configured site address through open_address, which also logs the press.
 */
#include "ads/redirect_link.h"

#include "ads/AdSettings.h"
#include "ads/OpenAddress.h"

void redirect_link::redirect() { open_address(ads_settings::kSiteLink); }
