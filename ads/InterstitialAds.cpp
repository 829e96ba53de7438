/*
 * Loads an advert on the first frame and replaces it whenever it is closed, through the listener
 * that newAds attaches. ShowAd starts a sequence that looks once a frame until the advert has
 * loaded, shows it and ends. Both newAds and the sequence read the advert switch afresh, so a
 * change counts at the next load or look.
 */
#include "ads/InterstitialAds.h"

#include "ads/AdSettings.h"
#include "ads/AdvertsOff.h"
#include "platform/ads/Ads.h"
#include "platform/core/Log.h"

rb::Ref<InterstitialAds> InterstitialAds::Instance;

void InterstitialAds::on_created() { Instance = this; }

void InterstitialAds::on_first_frame() { newAds(); }

void InterstitialAds::on_destroyed() { drop_advert(); }

void InterstitialAds::drop_advert() {
  if (AdsObject) AdsObject->destroy();
  AdsObject.reset();
}

void InterstitialAds::newAds(const rb::InterstitialAd*, const void*) {
  drop_advert();
  if (adverts_switched_off()) {
    if (!said_off_) rb::log::info("adverts are switched off: none will be loaded or shown");
    said_off_ = true;
    return;
  }
  AdsObject = rb::Ads::create_interstitial(ads_settings::kAdUnit);
  // The field stays empty here, so a waiting ShowAdNum tries again on the next frame.
  if (!AdsObject) return;
  const rb::Ref<InterstitialAds> self(this);
  // A plain pointer: a shared one held by the advert's own listener would keep the advert alive
  // through itself.
  const rb::InterstitialAd* advert = AdsObject.get();
  AdsObject->add_closed_listener([self, advert] {
    if (self) self->newAds(advert);
  });
  AdsObject->load(rb::AdRequest{});
}

rb::Task InterstitialAds::ShowAdNum() {
  for (;;) {
    if (adverts_switched_off()) {
      newAds();  // lets go of a loaded advert and says why, once
      co_return;
    }
    // Switched on again since the last load: load now and show when ready.
    if (!AdsObject) newAds();
    if (AdsObject && AdsObject->is_loaded()) {
      AdsObject->show();
      co_return;
    }
    co_await rb::next_frame();
  }
}

void InterstitialAds::ShowAd() { start_sequence(ShowAdNum()); }
