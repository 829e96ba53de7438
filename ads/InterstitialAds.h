#pragma once
// Keeps one full-screen advert loaded and shows it on request: the match
// asks once, when the winner screen of a decided match first opens. Closing
// a shown advert drops it and loads the next. The game never waits for an
// advert; with adverts switched off nothing is loaded or shown.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace rb {
class InterstitialAd;
}

class InterstitialAds : public rb::Component {
 public:
  static rb::Ref<InterstitialAds> Instance;
  std::shared_ptr<rb::InterstitialAd> AdsObject;

  // Drops the current advert and loads a new one. The advertising service
  // calls it with the closed advert; neither argument is read.
  void newAds(const rb::InterstitialAd* sender = nullptr, const void* args = nullptr);
  // Shows the advert as soon as it has loaded, asking once a frame.
  rb::Task ShowAdNum();
  // For a button.
  void ShowAd();

 protected:
  void on_created() override;
  void on_first_frame() override;
  void on_destroyed() override;

 private:
  void drop_advert();
  bool said_off_ = false;
};
