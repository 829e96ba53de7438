#pragma once
// What a built-in advert looks like on the screen: a canvas over every other
// one with the creative, a close button and the seconds left. It runs on
// real time, so a paused game does not hold it up, and tells its advert how
// it was closed. A scene change that takes the view away counts as closed.
#include <functional>
#include <string>

#include "platform/ads/HouseAds.h"
#include "platform/core/Component.h"

namespace rb {

class Text;

class HouseAdView : public Component {
 public:
  // Canvas sort order: above the game's interface, its fades included.
  static constexpr int kSortOrder = 1000;

  // Builds the view in the active scene. `on_closed` runs once with "button"
  // (the close button, by pointer, or Escape or the pad's B), "timeout" or
  // "gone".
  static HouseAdView& open(const HouseAdCreative& creative, float show_seconds,
                           std::function<void(const std::string&)> on_closed);

  // Takes the view away without telling anyone (the advert was destroyed).
  void dismiss();
  // As the close button does.
  void close(const std::string& how);
  float seconds_left() const { return left_; }

 protected:
  void on_frame() override;
  void on_destroyed() override;

 private:
  void finish(const std::string& how, bool take_down);

  std::function<void(const std::string&)> on_closed_;
  Ref<Text> countdown_;
  float left_ = 0;
  bool done_ = false;
};

}  // namespace rb
