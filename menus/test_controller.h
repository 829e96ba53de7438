#pragma once
// A settings panel opened with the main panel's two animated halves: both
// start their default animations and the panel shows.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rb {
class Animator;
class GameObject;
}  // namespace rb

class test_controller : public rb::Component {
 public:
  rb::Ref<rb::Animator> main_down;
  rb::Ref<rb::Animator> main_up;
  rb::Ref<rb::GameObject> setting_panel;

  void main_up_animation();

 protected:
  void on_first_frame() override;
};
