#pragma once
// The menu's night-mode switch: a button whose picture says whether night
// mode is on, and which stores the choice as "night_mode" (1 on, 0 off).
#include "platform/core/Component.h"
#include "platform/ui/Sprite.h"

namespace rb {
class Button;
}

class light_setting : public rb::Component {
 public:
  rb::Ref<rb::Button> light_bt;
  rb::SpritePtr light_open;   // shown while night mode is off
  rb::SpritePtr light_close;  // shown while night mode is on

  void open_close();

 protected:
  void on_first_frame() override;

 private:
  void show(const rb::SpritePtr& sprite);
  bool open = false;
};
