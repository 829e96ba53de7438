#pragma once
// What a built-in advert looks like on the screen: a canvas over every other
// one with the creative, a close button and the seconds left. It runs on
// real time, so a paused game does not hold it up, and tells its advert how
// it was closed. A scene change that takes the view away counts as closed.
#include <functional>
#include <string>
#include <vector>

#include "platform/ads/HouseAds.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rb {

class RectTransform;
class Text;

class HouseAdView : public Component {
 public:
  // Canvas sort order: above the game's interface, its fades included.
  static constexpr int kSortOrder = 1000;

  // Builds the view in the active scene. `on_closed` runs once with "button"
  // (the close button, by pointer, or Escape or the pad's B), "action" (its
  // call to action was pressed; the creative's act follows), "timeout" or
  // "gone".
  static HouseAdView& open(const HouseAdCreative& creative, float show_seconds,
                           std::function<void(const std::string&)> on_closed);

  // Takes the view away without telling anyone (the advert was destroyed).
  void dismiss();
  // As the close button does.
  void close(const std::string& how);
  float seconds_left() const { return left_; }
  // Picture beside the words on a wide screen, above them on a narrow one.
  bool stacked() const { return stacked_; }

 protected:
  void on_frame() override;
  void on_destroyed() override;

 private:
  void finish(const std::string& how, bool take_down);
  // Places the picture and the words for a canvas this wide.
  void lay_out(float canvas_width);

  struct Piece {
    Ref<RectTransform> rect;
    Vec2 beside_at, beside_size;  // the wide layout
    Vec2 stacked_at;              // the narrow one (width fitted to it)
    float stacked_height = 0;
  };
  std::vector<Piece> pieces_;
  float laid_out_for_ = -1;
  bool stacked_ = false;

  std::function<void(const std::string&)> on_closed_;
  Ref<Text> countdown_;
  float left_ = 0;
  bool done_ = false;
};

}  // namespace rb
