#include "app/FrameLoop.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <vector>

#include "app/Options.h"
#include "match/MatchDigest.h"
#include "match/Replays.h"
#include "platform/core/Engine.h"
#include "platform/core/EventLog.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Png.h"
#include "platform/window/Display.h"

namespace rebound {

namespace {

bool save_screenshot(rb::Display& window, const std::string& path) {
  std::vector<uint8_t> pixels;
  int w = 0, h = 0;
  if (!window.read_pixels(pixels, w, h)) {
    std::cerr << "rebound-tanks: the frame could not be read back for the screenshot\n";
    return false;
  }
  if (!rb::write_png(path, pixels, w, h)) {
    std::cerr << "rebound-tanks: the screenshot could not be written to " << path << "\n";
    return false;
  }
  return true;
}

}  // namespace

FrameLoop::FrameLoop(const Options& o, rb::Display* window)
    : window_(window),
      screenshot_(window ? o.screenshot : std::string()),
      digest_every_(o.digest_every),
      display_rate_(o.display_rate),
      viewer_(!o.replay_file.empty()) {
  fixed_ = !window_ || !screenshot_.empty();
  if (!window_) {
    // Headless: a minute of game time (3600 ticks) unless told otherwise.
    // A replay runs to its end.
    const long whole = o.replay_file.empty() ? 60L * 60 : static_cast<long>(Complete::Replay::kMaxTicks) + 1;
    max_frames_ = o.frames ? *o.frames : o.seconds ? static_cast<long>(*o.seconds * 60.0 + 0.5) : whole;
    max_seconds_ = 0;
  } else {
    // A screenshot is taken after --frames frames (one when not given).
    max_frames_ = o.frames ? *o.frames : screenshot_.empty() ? 0 : 1;
    max_seconds_ = o.seconds ? *o.seconds : 0;
  }
  started_ = last_ = frame_start_ = Clock::now();
}

bool FrameLoop::record_stats(const std::string& path) {
  std::string why;
  if (!stats_file_.open(path, why)) {
    std::cerr << "rebound-tanks: " << why << "\n";
    return false;
  }
  stats_ = std::make_unique<FrameStats>();
  return true;
}

bool FrameLoop::step() {
  if (ended_) return false;
  // A replay played headless ends with its last tick.
  const bool replay_over = !window_ && Complete::Replays::playing() && Complete::Replays::finished();
  if (rb::Application::quit_requested() || (!window_ && ticks_ >= max_frames_) || replay_over) {
    end();
    return false;
  }
  frame_start_ = Clock::now();
  const int due = ticks_due();
  real_ticks_ += due;
  last_ = frame_start_;
  // A replay in a window runs at its own speed, or not at all while paused.
  const bool viewing = window_ && Complete::Replays::playing();
  const int run = viewing ? viewer_.ticks_for(due) : due;
  if (viewing) owed_ -= kTick * due;
  int ran = 0;
  for (int i = 0; i < run; ++i) {
    if (gate_ && !gate_()) {
      // Held (an online duel waiting for the other side's input): time
      // spent waiting is not owed afterwards, and the frame shows the last tick.
      owed_ = std::min(owed_, kTick);
      if (ran > 0) rb::Engine::draw_only(0);
      break;
    }
    ++ran;
    // The tick the budget ends on is drawn, as the last one always is.
    const bool last = i == run - 1 || (max_frames_ > 0 && ticks_ + 1 >= max_frames_) ||
                      (max_seconds_ > 0 && rb::Time::unscaled_time() + kTick >= max_seconds_ - 1e-9);
    rb::Engine::run_frame(kTick, last);
    ++ticks_;
    after_tick();
    if (viewing) viewer_.read_keys();
    else owed_ -= kTick;
    if (last) break;
  }
  if (ran == 0) {
    if (viewing) {
      // Paused: the keys are still read, and the picture holds still.
      rb::Engine::poll_input_only();
      viewer_.read_keys();
    }
    rb::Engine::draw_only(due == 0 && !viewing ? owed_ : 0);
  }
  ++frame_;
  // The event log reaches its file every frame, so a running game can be followed.
  rb::EventLog::flush();
  if (!window_) {
    count_frame();
    return true;
  }
  if (frame_ == 1)
    rb::log::debug("first frame drawn ", std::chrono::duration<double>(Clock::now() - started_).count() * 1000.0,
                   " ms after start");
  const bool done = budget_spent();
  if (done && !screenshot_.empty() && !save_screenshot(*window_, screenshot_)) status_ = 1;
  window_->present();
  count_frame();
  if (done) end();
  return !ended_;
}

void FrameLoop::after_tick() {
  if (digest_every_ <= 0 || ticks_ % digest_every_ != 0) return;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(Complete::match_digest()));
  rb::EventLog::emit("digest", {{"tick", ticks_}, {"digest", hex}});
}

int FrameLoop::ticks_due() {
  if (fixed_) {
    owed_ = kTick;
    return 1;
  }
  // The first frame always runs a tick: nothing is drawn before the first
  // scene's first-frame steps have run, and those run in ticks only.
  if (display_rate_ > 0) {
    // Whole numbers, so a pretend 144 Hz display owes exactly what a real
    // one would, frame after frame, with no drift: frame k shows time k/rate.
    const long due = frame_ * 60 / display_rate_ + 1 - real_ticks_;
    const long run = real_ticks_ + due;
    owed_ = static_cast<double>(frame_ * 60 - (run - 1) * display_rate_) / (60.0 * display_rate_) + kTick * due;
    return static_cast<int>(std::clamp<long>(due, 0, kMaxTicksPerFrame));
  }
  owed_ += std::chrono::duration<double>(frame_start_ - last_).count();
  if (real_ticks_ == 0) owed_ = std::max(owed_, kTick);
  int due = static_cast<int>(std::floor(owed_ / kTick + 1e-9));
  if (due > kMaxTicksPerFrame) {
    // A stall (a slow load, a dragged window): catch up a little, not all.
    due = kMaxTicksPerFrame;
    owed_ = due * kTick;
  }
  return std::max(due, 0);
}

// Whether the next tick would go past --frames or --seconds: a window stops
// on the tick the budget ends on, as headless does.
bool FrameLoop::budget_spent() const {
  return (max_frames_ > 0 && ticks_ >= max_frames_) ||
         (max_seconds_ > 0 && rb::Time::unscaled_time() >= max_seconds_ - 1e-9);
}

// The first frame is the launch (load, first draw): it is reported as the
// time to the first picture, and the frame times start after it.
void FrameLoop::count_frame() {
  const auto now = Clock::now();
  if (frame_ == 1) {
    if (window_) first_present_ms_ = ms_since_program_start();
  } else if (stats_) {
    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    int draws = 0, triangles = 0;
    if (window_) {
      const rb::DrawCounts drawn = window_->drawn();
      draws = drawn.draw_calls;
      triangles = drawn.triangles;
    }
    stats_->add(ms(now - last_end_), ms(now - frame_start_), draws, triangles);
  }
  last_end_ = now;
}

void FrameLoop::end() {
  if (ended_) return;
  ended_ = true;
  if (stats_ && !stats_file_.write(stats_->summary(), window_ ? "windowed" : "headless", first_present_ms_)) {
    std::cerr << "rebound-tanks: the frame statistics could not be written\n";
    status_ = 1;
  }
}

FrameLoop::Clock::time_point FrameLoop::next_frame_due() const {
  int fps = rb::Application::target_frame_rate();
  // Minimised, nothing is drawn or waits for the screen: a few frames a
  // second keep the game and its sound going without spinning.
  if (window_ && window_->minimised() && !fixed_) fps = fps > 0 ? std::min(fps, kMinimisedRate) : kMinimisedRate;
  if (fps <= 0 || fixed_) return Clock::now();
  return frame_start_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
}

}  // namespace rebound
