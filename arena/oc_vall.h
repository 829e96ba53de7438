#pragma once
// A wall or gate that slides between where it stands and end_pos: it rests
// for `time` seconds, slides to end_pos at `speed`, rests until `time`
// seconds after that slide began, slides back, and so on. A slide that takes
// longer than the interval is cut short: the next one starts from its own end.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class oc_vall : public rb::Component {
 public:
  rb::Vec3 end_pos{0};   // world position
  float time = 0;        // seconds to the next slide
  float speed = 3;       // world units per second

  // Places the object along the current slide: from end_pos back to the
  // start when `end` is set, else out to end_pos.
  void move(bool end);

 protected:
  void on_first_frame() override;
  void on_frame() override;

 private:
  rb::Vec3 start_pos{0};
  float time_first = 0;
  bool open = true;
  double startTime = 0;
  float journeyLength = 0;
  bool starting = false;
};
