#pragma once
// Shows and hides a settings panel at once, without animation.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rb {
class GameObject;
}

class MenuController : public rb::Component {
 public:
  rb::Ref<rb::GameObject> settingPanel;

  void ShowSetting();
  void HideSetting();
};
