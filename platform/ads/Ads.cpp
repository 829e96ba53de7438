/*
 * Holds one process-wide State behind the static calls: the current provider, weak references to
 * the adverts handed out, the off switch and the frame of the last close. Creating an advert goes
 * through the provider and records the result, which showing() and reset() walk later. A closing
 * advert stamps the frame that covers_input() compares.
 */
#include "platform/ads/Ads.h"

#include <vector>

#include "platform/ads/HouseAds.h"
#include "platform/core/Time.h"

namespace rb {

namespace {

struct State {
  std::unique_ptr<AdProvider> provider;
  // Every advert handed out, so that "showing" needs no help from providers.
  std::vector<std::weak_ptr<InterstitialAd>> made;
  bool off = false;
  long closed_frame = -1;  // the frame an advert last closed in
};

State& state() {
  static State s;
  return s;
}

}  // namespace

void Ads::set_provider(std::unique_ptr<AdProvider> provider) { state().provider = std::move(provider); }

AdProvider& Ads::provider() {
  State& s = state();
  if (!s.provider) s.provider = std::make_unique<HouseAds>();
  return *s.provider;
}

std::shared_ptr<InterstitialAd> Ads::create_interstitial(const std::string& unit_id) {
  auto ad = provider().create_interstitial(unit_id);
  auto& made = state().made;
  // Weak references do not remove themselves, so the expired ones are swept here at each creation.
  std::erase_if(made, [](const std::weak_ptr<InterstitialAd>& w) { return w.expired(); });
  if (ad) made.push_back(ad);
  return ad;
}

bool Ads::showing() {
  for (const auto& w : state().made)
    if (auto ad = w.lock(); ad && ad->is_showing()) return true;
  return false;
}

bool Ads::covers_input() {
  return showing() || state().closed_frame == Time::frame_count();
}

void Ads::note_closed() { state().closed_frame = Time::frame_count(); }

void Ads::set_switched_off(bool off) { state().off = off; }
bool Ads::switched_off() { return state().off; }

void Ads::reset() {
  State& s = state();
  // destroy() empties each advert's listeners, so none of them hears this as a close.
  for (const auto& w : s.made)
    if (auto ad = w.lock()) ad->destroy();
  s.made.clear();
  s.provider.reset();
  s.off = false;
  s.closed_frame = -1;
}

}  // namespace rb
