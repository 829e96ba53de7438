/*
 * Wraps a provider's hooks in the rules common to adverts, kept in two flags. showing_ spans
 * show() to closed() or destroy(), and destroyed_ is final. Closing stamps the frame and logs
 * before the listeners run.
 */
#include "platform/ads/InterstitialAd.h"

#include "platform/ads/Ads.h"

#include "platform/core/EventLog.h"

namespace rb {

void InterstitialAd::load(const AdRequest& request) {
  if (!destroyed_) start_loading(request);
}

bool InterstitialAd::show() {
  if (destroyed_ || showing_ || !loaded()) return false;
  showing_ = true;
  present();
  EventLog::emit("advert_shown", {{"unit", unit_id_}});
  return true;
}

void InterstitialAd::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  closed_listeners_.clear();
  if (showing_) {
    // Lowered before dismiss(), so a close reported from inside it is ignored by closed().
    showing_ = false;
    dismiss();
  }
}

void InterstitialAd::add_closed_listener(std::function<void()> listener) {
  if (!destroyed_) closed_listeners_.push_back(std::move(listener));
}

void InterstitialAd::closed(const std::string& how) {
  if (!showing_) return;
  showing_ = false;
  Ads::note_closed();
  EventLog::emit("advert_closed", {{"unit", unit_id_}, {"how", how}});
  // A listener may destroy this advert (and so clear the list) or add one.
  const auto listeners = closed_listeners_;
  for (const auto& l : listeners) l();
}

}  // namespace rb
