#pragma once
// The game's frame loop as one function that runs one displayed frame. The
// desktop calls it in a loop; the browser calls it from its animation
// callback. It never blocks or sleeps: pacing between frames is the
// caller's business.
//
// The game always advances in ticks of 1/60 s: headless one tick a step, in
// a window as many ticks as real time has asked for since the last frame
// (at most kMaxTicksPerFrame; after a stall the rest is dropped), drawing
// after the last of them and between ticks with the bodies' blend. So a
// match is the same at any display rate; only drawing sees the display.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "app/FrameStats.h"
#include "app/ReplayViewer.h"

namespace rb {
class Display;
}

namespace rebound {

struct Options;

class FrameLoop {
 public:
  // `window` may be null: a headless run at fixed 1/60 s frames.
  FrameLoop(const Options& options, rb::Display* window);

  // Runs one frame (and writes the screenshot after the last one). False
  // once the loop should end: budget spent, the game quit, or a failure.
  bool step();

  // Keeps frame statistics and writes them to `path` when the loop ends.
  // False (after a message) when the file cannot be written.
  bool record_stats(const std::string& path);
  // Asked before each tick; false holds the game at the last one (the
  // frame is drawn all the same) until it says true again.
  void set_tick_gate(std::function<bool()> gate) { gate_ = std::move(gate); }

  int status() const { return status_; }
  long frames() const { return frame_; }  // displayed frames (headless: ticks)
  long ticks() const { return ticks_; }
  // When the next frame is due under the target frame rate (for a desktop
  // loop without vsync), or kMinimisedRate while the window is minimised;
  // now when there is no cap.
  std::chrono::steady_clock::time_point next_frame_due() const;

  static constexpr int kMinimisedRate = 20;  // frames a second
  static constexpr double kTick = 1.0 / 60.0;
  static constexpr int kMaxTicksPerFrame = 10;

 private:
  std::function<bool()> gate_;
  using Clock = std::chrono::steady_clock;
  rb::Display* window_;
  std::string screenshot_;
  bool fixed_;          // fixed 1/60 s frames: headless, or a repeatable screenshot
  long max_frames_;     // ticks; 0: no budget
  double max_seconds_;  // 0: no time budget
  long digest_every_;   // > 0: a digest event every so many ticks
  int display_rate_;    // > 0: a test's pretend display, each frame 1/rate s
  long frame_ = 0;
  long ticks_ = 0;
  long real_ticks_ = 0;  // ticks real time has asked for (a replay may run more or fewer)
  ReplayViewer viewer_;
  double owed_ = 0;     // real seconds not yet run as ticks
  int status_ = 0;
  bool ended_ = false;
  Clock::time_point started_, last_, frame_start_, last_end_;
  std::unique_ptr<FrameStats> stats_;
  FrameStatsFile stats_file_;
  double first_present_ms_ = -1;

  void end();
  void after_tick();
  void count_frame();
  int ticks_due();
  bool budget_spent() const;
};

}  // namespace rebound
