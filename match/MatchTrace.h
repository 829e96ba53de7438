#pragma once
// Every `interval` seconds of game time, writes a "snapshot" event with each
// tank of the match: player number, position (and where drawing shows it),
// heading, health, magazine and whether it is in the round. Scripted runs read where the tanks are from
// the event log instead of from pictures.
#include "platform/core/Component.h"

namespace Complete {

class MatchTrace : public rb::Component {
 public:
  float interval = 1;

  // Writes one snapshot now.
  static void snapshot();

 protected:
  void on_first_frame() override;
  void on_frame() override;

 private:
  double next_ = 0;
};

}  // namespace Complete
