/*
 * Makes adverts that need no network: load() sets a due time on the unscaled clock, loaded()
 * compares against it, and present() opens a HouseAdView that reports its closing through a
 * callback to closed(). Creatives and timing are shared statics, while the turn counter belongs to
 * each HouseAds. An advert copies its creative when made but reads the timing at load and at show.
 */
#include "platform/ads/HouseAds.h"

#include <memory>

#include "platform/ads/HouseAdView.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace rb {

namespace {

std::vector<HouseAdCreative>& creative_list() {
  static std::vector<HouseAdCreative> list;
  return list;
}

HouseAdTiming& timing_state() {
  static HouseAdTiming t;
  return t;
}

const HouseAdCreative& fallback_creative() {
  static const HouseAdCreative plain = [] {
    HouseAdCreative c;
    c.title = "REBOUND TANKS";
    c.body = "Shells bounce. Tanks don't.";
    c.action = "PLAY AGAIN";
    return c;
  }();
  return plain;
}

class HouseAd : public InterstitialAd, public std::enable_shared_from_this<HouseAd> {
 public:
  HouseAd(const std::string& unit_id, HouseAdCreative creative)
      : InterstitialAd(unit_id), creative_(std::move(creative)) {}
  ~HouseAd() override { take_view_down(); }

 protected:
  void start_loading(const AdRequest&) override {
    // A second load restarts the wait, as a network's reload would.
    ready_at_ = Time::unscaled_time() + timing_state().load_seconds;
    loading_ = true;
  }
  // loading_ is needed because ready_at_ starts at 0, which alone would pass as ready; the 1e-9
  // absorbs rounding.
  bool loaded() const override { return loading_ && Time::unscaled_time() >= ready_at_ - 1e-9; }
  void present() override {
    loading_ = false;  // an interstitial shows once; load again for another
    // A weak reference lets the last owner's release destroy the advert and its view; a shared one
    // would keep both up until the view closed.
    std::weak_ptr<HouseAd> self = weak_from_this();
    view_ = &HouseAdView::open(creative_, timing_state().show_seconds, [self](const std::string& how) {
      if (auto ad = self.lock()) {
        // Cleared first, because a listener run by closed() may load and show again, which stores
        // a new view here.
        ad->view_ = nullptr;
        ad->closed(how);
      }
    });
  }
  void dismiss() override { take_view_down(); }

 private:
  void take_view_down() {
    if (HouseAdView* v = view_.get()) v->dismiss();
    view_ = nullptr;
  }

  HouseAdCreative creative_;
  Ref<HouseAdView> view_;
  double ready_at_ = 0;
  bool loading_ = false;
};

}  // namespace

void HouseAds::set_creatives(std::vector<HouseAdCreative> creatives) { creative_list() = std::move(creatives); }
const std::vector<HouseAdCreative>& HouseAds::creatives() { return creative_list(); }
void HouseAds::set_timing(HouseAdTiming timing) { timing_state() = timing; }
const HouseAdTiming& HouseAds::timing() { return timing_state(); }

std::shared_ptr<InterstitialAd> HouseAds::create_interstitial(const std::string& unit_id) {
  const auto& list = creative_list();
  // With three creatives the adverts take 0, 1, 2, 0; the modulo keeps the index in range after a
  // shorter list is set.
  const HouseAdCreative& creative = list.empty() ? fallback_creative() : list[next_++ % list.size()];
  log::debug("adverts: built-in advert for unit ", unit_id, ": \"", creative.title, "\"");
  return std::make_shared<HouseAd>(unit_id, creative);
}

}  // namespace rb
