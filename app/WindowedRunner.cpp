// The game in a window: the same set-up as the headless run, then frames
// timed by the clock (or fixed ones when a screenshot is asked for, so the
// picture repeats), presented with vsync where the driver allows and capped
// to the target frame rate.
#include <SDL.h>

#include <chrono>
#include <iostream>
#include <thread>

#include "app/Runner.h"
#include "platform/core/Engine.h"
#include "platform/core/EventLog.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/GlBackend.h"
#include "platform/window/Window.h"

namespace rebound {

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

bool save_screenshot(rb::Window& window, const std::string& path) {
  std::vector<uint8_t> pixels;
  int w = 0, h = 0;
  if (!window.backend().read_pixels(pixels, w, h)) {
    std::cerr << "rebound: the frame could not be read back for the screenshot\n";
    return false;
  }
  if (!rb::write_png(path, pixels, w, h)) {
    std::cerr << "rebound: the screenshot could not be written to " << path << "\n";
    return false;
  }
  return true;
}

}  // namespace

int run_windowed(const Options& o) {
  const auto started = Clock::now();
  const bool screenshot = !o.screenshot.empty();
  rb::WindowOptions wo;
  wo.width = o.width;
  wo.height = o.height;
  wo.fullscreen = o.fullscreen && !o.windowed;
  wo.vsync = !screenshot;
  std::string why;
  std::unique_ptr<rb::Window> window = rb::Window::open(wo, why);
  if (!window) {
    std::cerr << "rebound: cannot start the game in a window: " << why
              << "; run it with --headless to simulate without one\n";
    return 1;
  }

  rb::log::debug("window open ", seconds_since(started) * 1000.0, " ms after start");
  std::unique_ptr<rb::ScriptedInput> script;
  if (!set_up(o, script)) {
    window.reset();
    return 2;
  }
  rb::log::debug("set-up done ", seconds_since(started) * 1000.0, " ms after start");
  // An input script starts each input frame; the window adds to it.
  window->set_starts_input_frame(!script);

  // A screenshot is taken after --frames frames (one when not given).
  const long max_frames = o.frames ? *o.frames : screenshot ? 1 : 0;
  const double max_seconds = o.seconds ? *o.seconds : 0;
  constexpr double kFixed = 1.0 / 60.0;
  int status = 0;
  long frame = 0;
  auto last = Clock::now();
  while (!rb::Application::quit_requested()) {
    const auto frame_start = Clock::now();
    const double dt = screenshot ? kFixed : std::chrono::duration<double>(frame_start - last).count();
    last = frame_start;
    rb::Engine::run_frame(dt);
    ++frame;
    if (frame == 1) rb::log::debug("first frame drawn ", seconds_since(started) * 1000.0, " ms after start");
    const bool done = (max_frames > 0 && frame >= max_frames) ||
                      (max_seconds > 0 && rb::Time::unscaled_time() >= max_seconds - 1e-9);
    if (done && screenshot && !save_screenshot(*window, o.screenshot)) status = 1;
    window->present();
    if (done) break;
    // Cap the loop where vsync does not: sleep between frames, never in one.
    const int fps = rb::Application::target_frame_rate();
    if (fps > 0 && !screenshot) {
      const auto next = frame_start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
      if (Clock::now() < next) std::this_thread::sleep_until(next);
    }
  }
  rb::EventLog::close();
  rb::Engine::reset();
  if (script) rb::Engine::remove_service(script.get());
  window.reset();
  return status;
}

}  // namespace rebound
