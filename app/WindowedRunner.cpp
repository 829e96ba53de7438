// The game in a window: the same set-up as the headless run, then frames
// timed by the clock (or fixed ones when a screenshot is asked for, so the
// picture repeats), presented with vsync where the driver allows and capped
// to the target frame rate.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <chrono>
#include <iostream>
#include <memory>
#include <thread>

#include "app/FrameLoop.h"
#include "app/OnlinePlay.h"
#include "app/Runner.h"
#include "app/WindowSettings.h"
#include "app/WindowedBackendsLoader.h"
#include "content/icons/AppIcon.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Engine.h"
#include "platform/core/EventLog.h"
#include "platform/core/Log.h"
#include "platform/input/ScriptedInput.h"
#include "platform/window/Display.h"

namespace rebound {

namespace {

// What a windowed run holds from set-up to the last frame. On the desktop
// the loop below owns it; in the browser the page's animation callback
// drives the frames after main has returned, and the last frame frees it.
struct WindowedRun {
  std::unique_ptr<rb::Display> window;
  std::unique_ptr<rb::ScriptedInput> script;
  std::unique_ptr<FrameLoop> loop;
  std::unique_ptr<OnlinePlay> online;

  void tear_down() {
    rb::EventLog::close();
    rb::Engine::reset();
    if (script) rb::Engine::remove_service(script.get());
    if (online) rb::Engine::remove_service(online.get());
    online.reset();
    loop.reset();
    window.reset();
  }
};

#ifdef __EMSCRIPTEN__
void browser_frame(void* arg) {
  auto* run = static_cast<WindowedRun*>(arg);
  const bool more = run->loop->step();
  if (run->loop->frames() == 1)
    EM_ASM({
      if (Module.onFirstFrame) Module.onFirstFrame();
    });
  if (more) return;
  emscripten_cancel_main_loop();
  run->tear_down();
  delete run;
}
#endif

}  // namespace

int run_windowed(const Options& o) {
  const auto started = std::chrono::steady_clock::now();
  auto since_start = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() * 1000.0;
  };
  // The settings first: they keep the window's size.
  open_settings(o);
  rb::WindowOptions wo;
  choose_window(o, wo);
  wo.vsync = o.screenshot.empty();
  wo.window_depth = o.window_depth;
  wo.render_scale = o.render_scale_value;
  wo.app_id = REBOUND_APP_ID;
  std::string why;
  auto run = std::make_unique<WindowedRun>();
  const rb::WindowedBackends* backends = load_windowed_backends(why);
  if (backends) run->window = backends->open_display(wo, why);
  if (!run->window) {
    std::cerr << "rebound-tanks: cannot start the game in a window: " << why
              << "; run it with --headless to simulate without one\n";
    return 1;
  }
  rb::log::debug("window open ", since_start(), " ms after start");
  rb::AudioService::set_device_backend(backends->make_audio_device);
  const auto icon = content::icons::app_icon(128);
  run->window->set_icon(icon->width(), icon->height(), icon->pixels());
  if (!start_game(o, run->script)) {
    run->window.reset();
    return 2;
  }
  rb::log::debug("set-up done ", since_start(), " ms after start");
  // An input script starts each input frame; the window adds to it.
  run->window->set_starts_input_frame(!run->script);
  run->loop = std::make_unique<FrameLoop>(o, run->window.get());
  // The menus may host or join a room at any time; --host and --join ask
  // at once, and the menu plays until the room is full. Then the duel, a
  // tick at a time as both players' inputs come.
  run->online = std::make_unique<OnlinePlay>(o);
  rb::Engine::add_service(run->online.get(), -90);
  run->loop->set_tick_gate([online = run->online.get()] { return online->can_tick(); });
  if (o.online.client()) run->online->begin_from_command_line(o);
  if (!o.frame_stats_file.empty() && !run->loop->record_stats(o.frame_stats_file)) {
    run->tear_down();
    return 2;
  }

#ifdef __EMSCRIPTEN__
  // The browser paces the frames with its animation callback.
  emscripten_set_main_loop_arg(browser_frame, run.release(), 0, 0);
  return 0;
#else
  while (run->loop->step()) {
    // Cap the loop where vsync does not: sleep between frames, never in one.
    const auto due = run->loop->next_frame_due();
    if (std::chrono::steady_clock::now() < due) std::this_thread::sleep_until(due);
  }
  const int status = run->loop->status();
  // A screenshot's window is the tool's, not the player's.
  if (o.screenshot.empty()) remember_window(run->window->placement());
  run->tear_down();
  return status;
#endif
}

}  // namespace rebound
