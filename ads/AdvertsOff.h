#pragma once
// Whether adverts may be shown: not when the player switched them off (the
// stored integer store_keys::kAdsOff, 1 = off) nor when this run was started
// with --no-ads. Read each time, so a change in the menu counts at once.

bool adverts_switched_off();
