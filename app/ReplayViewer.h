#pragma once
// The keys of a replay played in a window: 1, 2 and 4 play at that many
// times real time, P pauses and resumes, the right arrow or the full stop
// steps one tick while paused, Escape leaves (to the menu, or out of the
// program for --replay). A replay holds still on its last tick. The
// on-screen buttons of the replay do the same through the same controls.
namespace rebound {

class ReplayViewer {
 public:
  explicit ReplayViewer(bool quit_on_leave);
  // Ticks to run for `due` ticks of real time.
  int ticks_for(int due);
  // Reads the keys of the frame just polled.
  void read_keys();
};

}  // namespace rebound
