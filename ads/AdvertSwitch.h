#pragma once
// Whether adverts may be shown: not when the player switched them off (the
// stored integer "ads_off", 1 = off) nor when this run was started with
// --no-ads. Read each time, so a change in the menu counts at once.
inline constexpr const char* kAdsOffKey = "ads_off";

bool adverts_switched_off();
