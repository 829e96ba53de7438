#pragma once
// Where adverts come from. A platform with an advertising network plugs in
// its own provider; every build has the built-in one (HouseAds.h), which
// shows the game's own full-screen adverts with no network.
#include <memory>
#include <string>

#include "platform/ads/InterstitialAd.h"

namespace rb {

class AdProvider {
 public:
  virtual ~AdProvider() = default;
  virtual std::shared_ptr<InterstitialAd> create_interstitial(const std::string& unit_id) = 0;
};

}  // namespace rb
