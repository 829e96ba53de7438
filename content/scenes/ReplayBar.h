#pragma once
// The on-screen controls of a replay, for a finger or the mouse: 1X, 2X and
// 4X, pause and play, one step while paused, and leave. They do what the
// replay's keys do, through the same controls (and so write the same
// events). The speed it plays at is lit, the pause button shows play while
// paused, and the step button only answers while paused. The row sits at
// the bottom edge, and over the winner screen's lower half while that shows.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Sprite.h"

namespace rb {
class Button;
class Image;
class RectTransform;
class Transform;
}  // namespace rb

namespace content::scenes {

class ReplayBar : public rb::Component {
 public:
  struct Speed {
    int speed;
    rb::Ref<rb::Button> button;
  };
  std::vector<Speed> speeds;
  rb::Ref<rb::Button> pause, step, leave;
  rb::Ref<rb::Image> pause_picture;  // the pause button's icon
  rb::SpritePtr pause_icon, play_icon;
  rb::Ref<rb::GameObject> winner_screen;
  float resting_y = 24;   // canvas units above the bottom edge
  float lifted_y = 250;   // over the winner screen's lower half

  static rb::Ref<ReplayBar> shown;
  // The faces follow the replay's speed. While a replay is paused no frame
  // runs, so whoever changes the speed then calls this.
  void refresh();
  static void refresh_shown();

 protected:
  void on_created() override { shown = this; }
  void on_late_frame() override { refresh(); }
};

// Builds the row on the match's screen canvas; `winner_screen` is the
// object it keeps clear of. The match's own pause button (`match_pause`),
// which a replay's recorded input otherwise leaves without effect, pauses
// and resumes the replay too.
ReplayBar& make_replay_bar(rb::Transform& canvas, rb::GameObject* winner_screen, rb::GameObject* match_pause);

}  // namespace content::scenes
