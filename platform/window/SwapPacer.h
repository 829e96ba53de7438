#pragma once
// Paces the presents where vsync was asked for but the swap does not wait
// for the display (a virtual display, some drivers): without it a cheap
// screen such as the menu runs at hundreds of frames a second and keeps a
// core busy for nothing. A run of frames that come more than twice as fast
// as the display refreshes turns pacing on; a swap that waits half a
// period (the display pacing after all) turns it off again.
namespace rb {

class SwapPacer {
 public:
  // The display's refresh rate; 0 or less (unknown) is taken as 60 Hz.
  explicit SwapPacer(double refresh_hz = 60);

  // After a swap that took `swap_s` seconds and ended `since_last_s` after
  // the previous present ended: the seconds to wait before the next frame
  // (0: none).
  double after_swap(double swap_s, double since_last_s);
  bool pacing() const { return pacing_; }
  double period() const { return period_; }

  // Fast frames in a row before pacing starts.
  static constexpr int kQuickSwaps = 10;

 private:
  double period_;
  int quick_ = 0;
  bool pacing_ = false;
};

}  // namespace rb
