#pragma once
// The main menu's page flow: leaving the main panel for a sub-screen plays
// the opening animation of the panel's upper and lower halves, the back
// buttons play the closing one, and the colour screens' preview tanks come
// and go with their screens. The play buttons start the short start
// animations while the scene fades into the match.
//
// Transitions may overlap (a back press while a screen is still opening):
// a screen that is shown again is never hidden by a hide still pending from
// before, and opening a second sub-screen puts the first away at once, so
// the menu always shows exactly one page when it comes to rest.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace rb {
class Animator;
class GameObject;
}  // namespace rb

class menu_anim_controller : public rb::Component {
 public:
  // The names the two colour screens are recognised by.
  static constexpr const char* kTwoPlayerScreen = "Select Color";
  static constexpr const char* kOnePlayerScreen = "1P Select Color";
  // The online page shows the one-player tank: one player a device.
  static constexpr const char* kOnlineScreen = "Online";
  static constexpr float kHideSeconds = 0.5f;
  static constexpr float kPreviewSeconds = 0.1f;

  rb::Ref<rb::Animator> main_up;    // states "main_up_open", "main_up_close"
  rb::Ref<rb::Animator> main_down;  // states "main_down_open", "main_down_close"
  rb::Ref<rb::GameObject> main_panel;
  rb::Ref<rb::GameObject> p1_tank;
  rb::Ref<rb::GameObject> p2_tank;
  rb::Ref<rb::GameObject> p2_tank2;
  rb::Ref<rb::Animator> main_play_up;
  rb::Ref<rb::Animator> main_play_down;
  rb::Ref<rb::Animator> p2_main_play_up;
  rb::Ref<rb::Animator> p2_main_play_down;

  // Leaves the main panel for the sub-screen `go`.
  void menu_close(rb::GameObject* go);
  // Leaves the sub-screen `go` for the main panel.
  void menu_open(rb::GameObject* go);
  void play_bt();
  void p2_play_bt();

 protected:
  void on_first_frame() override;

 private:
  rb::Task hide(rb::Ref<rb::GameObject> go, int ticket);
  rb::Task close_player_tank(rb::Ref<rb::GameObject> go, bool open);
  // Shows `go` and voids any hide of it still pending.
  void show(rb::GameObject& go);
  int ticket_for(rb::GameObject& go, bool renew);

  struct Pending {
    rb::Ref<rb::GameObject> target;
    int ticket = 0;
  };
  std::vector<Pending> tickets_;
  int next_ticket_ = 0;
  rb::Ref<rb::GameObject> current_;  // the sub-screen open or opening
};
