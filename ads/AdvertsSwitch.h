#pragma once
// The settings page's switch for adverts: its label says whether they are
// on, and a press stores the other choice (store_keys::kAdsOff, 1 = off).
// When the run was started with --no-ads the label says they are off for
// now; the stored choice still changes for later runs.
#include "platform/core/Component.h"

namespace rb {
class Button;
class Text;
}  // namespace rb

class AdvertsSwitch : public rb::Component {
 public:
  rb::Ref<rb::Button> button;
  rb::Ref<rb::Text> label;

  void flip();

 protected:
  void on_first_frame() override;

 private:
  void show();
};
