#pragma once
// The pause button of a match scene. Pressing it (oc) freezes the match at
// time scale 0, slides the pause panel in, silences the tanks and hides what
// would keep moving or showing over the panel (the power-up display, the
// tanks' fire, the winner screen); pressing it again puts back exactly what
// was shown. While the panel is open, holding Space plays the match again.
//
// RESTART and MENU (the panel's, the winner screen's) go through the match's
// input as the pause does, so that in an online duel both devices act on
// the same tick: restart_match() and leave_match() act on them.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Sequence.h"

namespace rb {
class Animator;
class AudioSource;
class Text;
}  // namespace rb
namespace Complete {
class GameManager;
}

class pause_controller : public rb::Component {
 public:
  rb::Ref<rb::GameObject> pause_panel;         // a second panel, only hidden at the start
  rb::Ref<rb::GameObject> mobile_pause_panel;  // the panel shown and hidden
  bool open = false;
  rb::Ref<Complete::GameManager> mngr;
  bool winner_canvas_open = false;
  rb::Ref<rb::AudioSource> p1;
  rb::Ref<rb::AudioSource> p2;
  rb::Ref<rb::GameObject> bonus_canvas_obje;
  bool bonus_canvas_open = false;
  bool p1_fire_open = false;
  bool p2_fire_open = false;
  rb::Ref<rb::GameObject> fire1;
  rb::Ref<rb::GameObject> fire2;
  rb::Ref<rb::Animator> mobile_up;
  rb::Ref<rb::Animator> mobile_down;
  // The panel's title: "PAUSED", or who paused when another device did.
  rb::Ref<rb::Text> title;
  // What the scene does to play the match again and to leave it for the
  // menu; `by` is the player whose press it was on another device (0: this
  // one's), who is named to the one left behind.
  std::function<void()> restart_scene;
  std::function<void(int by)> leave_scene;

  // The pause button: opens or closes.
  void oc();
  // For the panel's buttons that leave the match: time runs again and the
  // panel slides out, nothing else is put back.
  void closed_panel();
  void tank_sound_disable(bool stop);
  rb::Task close_panel();
  // Once per match: a second press while the first is under way is nothing.
  // `at_once`: loaded now, without the fade (held Space).
  void restart_match(bool at_once = false);
  void leave_match();
  // The line shown to a player whose match the other left.
  static std::string left_line(int player);
  // leave_scene(0) after `seconds`, the match running on meanwhile.
  void leave_later(float seconds);

  // After the scene's loader, whose first-frame step spawns the tanks this
  // one's set-up reads.
  int execution_order() const override { return 200; }

 protected:
  void on_first_frame() override;
  void on_frame() override;

 private:
  void slide(bool opening);
  void hide_panel_later();
  rb::Task leave_after(float seconds);
  rb::Sequence closing_;
  bool leaving_ = false;
};
