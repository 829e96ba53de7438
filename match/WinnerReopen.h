#pragma once
// The way back to the winner screen once its CLOSE has slid it away (the
// pause button stays hidden there, so a pointer or touch player would have
// no way on): when the slide has ended the two halves are put away and one
// button takes their place; pressing it slides the screen in again. The
// screen announces itself again each time ("winner closed" with the one
// button, "winner" with the full screen), so a scripted run can follow.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace Complete {
class GameManager;
}

namespace rb {
class UiScreen;
}

class WinnerReopen : public rb::Component {
 public:
  static constexpr const char* kOpenName = "winner";
  static constexpr const char* kClosedName = "winner closed";

  rb::Ref<Complete::GameManager> mngr;
  rb::Ref<rb::GameObject> up;      // the halves the match's animators slide
  rb::Ref<rb::GameObject> down;
  rb::Ref<rb::GameObject> reopen;  // the button shown while closed
  rb::Ref<rb::UiScreen> screen;
  float slide_seconds = 0.45f;     // the halves' closing slide

  // CLOSE: the match slides the halves out; the button follows the slide.
  void close();
  // The button: the halves come back and slide in.
  void open();
  bool closed() const { return closed_; }

 protected:
  void on_first_frame() override;
  void on_frame() override;

 private:
  void announce_as(const char* name);
  float put_away_in_ = -1;  // unscaled seconds until the halves are put away
  bool closed_ = false;
};
