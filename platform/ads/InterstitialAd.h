#pragma once
// One full-screen advert of an advertising provider: load it with a request,
// ask whether it has loaded, show it, and hear when the player has closed
// it. A provider makes these (AdProvider.h); the game reaches them through
// rb::Ads. Every advert shown and closed writes "advert_shown" and
// "advert_closed" to the event log, whichever provider made it.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace rb {

// What an advert is asked for with. The game only ever sends the default
// request: no targeting options.
struct AdRequest {};

class InterstitialAd {
 public:
  explicit InterstitialAd(std::string unit_id) : unit_id_(std::move(unit_id)) {}
  virtual ~InterstitialAd() = default;
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

  const std::string& unit_id() const { return unit_id_; }

  // Starts loading; a destroyed advert ignores it.
  void load(const AdRequest& request);
  bool is_loaded() const { return !destroyed_ && loaded(); }
  // Shows a loaded advert over the game. False (and nothing shown) when it
  // has not loaded, is already showing, or was destroyed.
  bool show();
  bool is_showing() const { return showing_; }
  // Drops the advert: it stops showing at once, without a closed call, and
  // loads and shows nothing afterwards.
  void destroy();
  bool destroyed() const { return destroyed_; }

  // Called once each time a shown advert is closed. Listeners added while
  // the call runs hear the next close.
  void add_closed_listener(std::function<void()> listener);

 protected:
  virtual void start_loading(const AdRequest& request) = 0;
  virtual bool loaded() const = 0;
  virtual void present() = 0;
  virtual void dismiss() = 0;  // takes the advert off the screen, quietly
  // The provider calls this when the player (or the advert itself) closed it.
  void closed(const std::string& how);

 private:
  std::string unit_id_;
  std::vector<std::function<void()>> closed_listeners_;
  bool showing_ = false;
  bool destroyed_ = false;
};

}  // namespace rb
