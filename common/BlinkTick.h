#pragma once
// The blink of a bomb tank and of the single-player tank: a countdown from
// 0.5 s in which the colour flips at most four times, each on the first frame
// whose hundredths of the countdown, truncated, reach a multiple of four.

class BlinkTick {
 public:
  // Runs the countdown by `dt` and flips when due; true while the blink
  // colour shows.
  bool step(float dt);
  // Starts a new cycle. The phase is kept, as the blink it restarts had it.
  void reset();
  // The cycle is over; the owner then resets it.
  bool elapsed() const { return counter_ <= 0; }

 private:
  float counter_ = 0.5f;
  bool lit_ = false;
  bool at_multiple_ = false;
  int flips_ = 0;
};
