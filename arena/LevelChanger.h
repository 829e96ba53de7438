#pragma once
// Whole-scene changes with a fade: FadeToLevel() sets the animator's
// "FadeOut" trigger, and the event at the end of the fade-out calls
// OnFadeComplete(), which loads the scene in place of all loaded ones.
#include <string>

#include "platform/core/Component.h"

namespace rb {
class Animator;
class Text;
}  // namespace rb

class LevelChanger : public rb::Component {
 public:
  rb::Ref<rb::Animator> animator;
  std::string level_name;
  rb::Ref<rb::Text> loading;

  // The argument is a scene name.
  void FadeToLevel(const std::string& levelIndex);
  void OnFadeComplete();

 protected:
  void on_first_frame() override;
};
