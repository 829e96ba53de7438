#pragma once
// The desktop window: an SDL window with an OpenGL 3.3 core context (OpenGL
// ES 3.0 where that is all there is), the drawing backend, and live input
// from SDL into the engine's input facade; while open it also carries out
// rb::Device's requests (pointer, text input, rumble). As a service it feeds input at
// the start of each frame; the backend, also a service, draws at its end.
//
//   std::string why;
//   auto w = rb::Window::open({"Rebound Tanks", 1280, 720}, why);
//   if (!w) { print why; exit non-zero }
//   while (!rb::Application::quit_requested()) { rb::Engine::run_frame(dt); w->present(); }
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/RenderScale.h"
#include "platform/window/Display.h"
#include "platform/window/SdlDevice.h"
#include "platform/window/SwapPacer.h"

struct SDL_Window;

namespace rb {

class GlBackend;

class Window : public Service {
 public:
  // Null with a one-sentence reason when there is no display or no GL 3.3.
  static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  GlBackend& backend();
  void present();
  void toggle_fullscreen();
  bool fullscreen() const;
  // RGBA pixels, top row first; wrong sizes are refused with one log line.
  void set_icon(int width, int height, const std::vector<uint8_t>& rgba);
  // Minimised: nothing is drawn or presented until the window comes back.
  bool minimised() const { return minimised_; }
  WindowPlacement placement() const;
  bool vsync() const { return vsync_; }
  int drawable_width() const { return fb_w_; }
  int drawable_height() const { return fb_h_; }

  // When another source (an input script) starts each input frame, the
  // window only adds its events to it.
  void set_starts_input_frame(bool on) { starts_frame_ = on; }

  // Service: events into the input facade.
  void poll_input() override;
  // Handles one SDL event (poll_input's loop; tests push their own).
  void handle(const void* sdl_event);

 private:
  Window() = default;
  void update_sizes();
  void update_density();
  void open_gamepad(int device_index);
  void close_gamepad(int32_t instance_id);
  void read_gamepads();
  int finger_slot(int64_t finger_id, bool create);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::unique_ptr<GlBackend> backend_;
  SdlDevice device_;
  void set_minimised(bool on);
  bool vsync_ = false, starts_frame_ = true, minimised_ = false;
  // Where the swap does not wait for the display, the window does.
  bool paced_ = false;
  SwapPacer pacer_;
  std::chrono::steady_clock::time_point last_present_{};
  // The scene's render scale, from how long frames take against the
  // display's period (Window.cpp: choose_render_scale).
  RenderScale scale_;
  double period_ms_ = 1000.0 / 60;
  float shown_scale_ = 1;
  std::chrono::steady_clock::time_point frame_start_{}, last_swap_end_{};
  void choose_render_scale(std::chrono::steady_clock::time_point swap_start,
                           std::chrono::steady_clock::time_point swap_end);
  int win_w_ = 0, win_h_ = 0, fb_w_ = 0, fb_h_ = 0;
  int windowed_w_ = 0, windowed_h_ = 0;  // the last size in a window, not full screen
  float density_ = -1;  // drawable pixels per inch last told to the input; 0 unknown
  struct Pad {
    void* controller = nullptr;
    int32_t instance = -1;
  };
  Pad pads_[2];
  std::vector<int64_t> fingers_;  // slot -> SDL finger id, -1 free
};

}  // namespace rb
