#pragma once
// The advertising service the game reaches: it makes interstitial adverts
// through the current provider (the built-in one unless a platform set
// another), says whether one is on the screen, and carries the switch that
// the command line turns adverts off with for a whole run.
//
//   auto ad = rb::Ads::create_interstitial(unit);
//   ad->add_closed_listener([] { ... });
//   ad->load({});
//   ... later, each frame: if (ad->is_loaded()) ad->show();
#include <memory>
#include <string>

#include "platform/ads/AdProvider.h"

namespace rb {

class Ads {
 public:
  static void set_provider(std::unique_ptr<AdProvider> provider);
  static AdProvider& provider();
  static std::shared_ptr<InterstitialAd> create_interstitial(const std::string& unit_id);

  // An advert made here is on the screen now.
  static bool showing();
  // Showing, or closed during this frame: the game leaves keys and buttons
  // alone, since they were meant for the advert.
  static bool covers_input();

  // Off for this run (the command line's switch); the game reads it beside
  // its stored setting. Nothing is stored.
  static void set_switched_off(bool off);
  static bool switched_off();

  // Adverts report their closing here.
  static void note_closed();

  // Back to the built-in provider, switched on; every advert dropped.
  static void reset();
};

}  // namespace rb
