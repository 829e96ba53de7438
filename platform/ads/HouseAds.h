#pragma once
// The built-in advertising provider: the game's own full-screen adverts,
// drawn with the interface toolkit, so advert pacing works on every platform
// and in headless runs with no network. It behaves like a network's
// interstitial: an advert loads (after a short, fixed wait in real time, so
// a seeded run repeats), shows once over everything, and closes by its close
// button (pointer, Escape or the pad's B) or by itself after a few seconds. Its
// pictures and words (creatives) come from the game's content; they are
// shown in turn, never drawn at random, so adverts do not touch the game's
// random numbers.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdProvider.h"
#include "platform/core/Colour.h"
#include "platform/ui/Sprite.h"

namespace rb {

struct HouseAdCreative {
  std::string title;        // the headline
  std::string body;         // a line or two under it
  std::string action;       // the call to action on its badge ("PLAY NOW")
  Color background{0.08f, 0.09f, 0.13f, 1};
  Color accent{0.95f, 0.62f, 0.18f, 1};
  SpritePtr picture;        // optional, shown beside the words
  SpritePtr panel;          // optional sliced picture for the badge and the close button
  // What pressing the call to action does, after the advert has closed
  // (start the game it tells of, switch on what it shows). Without one the
  // badge is only a picture.
  std::function<void()> act;
};

struct HouseAdTiming {
  float load_seconds = 0.5f;    // from load() until it reports loaded
  float show_seconds = 5.0f;    // on the screen until it closes by itself
};

class HouseAds : public AdProvider {
 public:
  // The game's own adverts, shown in turn. With none, a plain advert for
  // the game is shown.
  static void set_creatives(std::vector<HouseAdCreative> creatives);
  static const std::vector<HouseAdCreative>& creatives();
  static void set_timing(HouseAdTiming timing);
  static const HouseAdTiming& timing();

  std::shared_ptr<InterstitialAd> create_interstitial(const std::string& unit_id) override;

 private:
  size_t next_ = 0;  // the creative the next advert shows
};

}  // namespace rb
