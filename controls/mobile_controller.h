#pragma once
// The scene's on-screen controls: a joystick and a fire button per player,
// and the panel that holds them all.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class Joystick;
namespace rb {
class Button;
}

class mobile_controller : public rb::Component {
 public:
  struct control1 {
    rb::Ref<Joystick> joy;
    rb::Ref<rb::Button> fire_bt;  // carries a press_controller
  };
  using control2 = control1;

  static rb::Ref<mobile_controller> mc;

  control1 p1;
  control2 p2;
  rb::Ref<rb::GameObject> control_panel;

  // The player's controls: p1 for player 1, p2 for anyone else.
  const control1& of_player(int player_number) const { return player_number == 1 ? p1 : p2; }

 protected:
  void on_created() override { mc = this; }
  void on_first_frame() override {
    if (control_panel) control_panel->set_active(true);
  }
};
