#pragma once
// Shows the touch panel and hides its backdrop once the scene starts.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class visible_mobile : public rb::Component {
 public:
  rb::Ref<rb::GameObject> bg_panel;
  rb::Ref<rb::GameObject> mobile_panel;

 protected:
  void on_first_frame() override {
    if (bg_panel) bg_panel->set_active(false);
    if (mobile_panel) mobile_panel->set_active(true);
  }
};
