#include "app/FrameLoop.h"

#include <algorithm>
#include <iostream>
#include <vector>

#include "app/Options.h"
#include "platform/core/Engine.h"
#include "platform/core/EventLog.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Png.h"
#include "platform/window/Display.h"

namespace rebound {

namespace {

constexpr double kFixed = 1.0 / 60.0;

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
    : window_(window), screenshot_(window ? o.screenshot : std::string()) {
  fixed_ = !window_ || !screenshot_.empty();
  if (!window_) {
    // Headless: an hour of game time unless told otherwise.
    max_frames_ = o.frames ? *o.frames : o.seconds ? static_cast<long>(*o.seconds * 60.0 + 0.5) : 60L * 60;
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
  if (rb::Application::quit_requested() || (!window_ && frame_ >= max_frames_)) {
    end();
    return false;
  }
  frame_start_ = Clock::now();
  const double dt = fixed_ ? kFixed : std::chrono::duration<double>(frame_start_ - last_).count();
  last_ = frame_start_;
  rb::Engine::run_frame(dt);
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
  const bool done = (max_frames_ > 0 && frame_ >= max_frames_) ||
                    (max_seconds_ > 0 && rb::Time::unscaled_time() >= max_seconds_ - 1e-9);
  if (done && !screenshot_.empty() && !save_screenshot(*window_, screenshot_)) status_ = 1;
  window_->present();
  count_frame();
  if (done) end();
  return !ended_;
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
