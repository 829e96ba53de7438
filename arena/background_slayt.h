#pragma once
// A menu background that shows its pictures in turn, each for `counter`
// seconds, fading out over the last second and in over the first.
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Sprite.h"

namespace rb {
class Image;
}

class background_slayt : public rb::Component {
 public:
  rb::Ref<rb::Image> bg_panel;
  std::vector<rb::SpritePtr> ss;

  // Shows the next picture (after the last, the first) and starts its time.
  void chance_image();

  // Display time of one picture as configured; set before the scene starts.
  void set_counter(float seconds) { counter = seconds; }

 protected:
  void on_created() override;
  void on_first_frame() override;
  void on_frame() override;

 private:
  float counter = 10;
  bool starting = false;
  float counter_first = 0;
  int img_no = 0;
  float smooth = 1;
};
