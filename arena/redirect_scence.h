#pragma once
// Bound to menu buttons with a scene name; "MainMenu" means the main menu,
// which is the scene "MobilMenu".
#include <string>

#include "platform/core/Component.h"

class LevelChanger;

class redirect_scence : public rb::Component {
 public:
  rb::Ref<LevelChanger> load;

  void redirect(const std::string& scence_name);
};
