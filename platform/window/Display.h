#pragma once
// What a program needs of its window, drawing and sound device without
// seeing SDL, GL or OpenAL. Those live in the windowed backends, a library
// of their own that only a windowed run loads (in the browser it is linked
// in), so the simulation runs where none of them is installed.
//
//   const rb::WindowedBackends* b = ...;  // the library's rebound_windowed_backends()
//   std::string why;
//   auto display = b->open_display({"Rebound Tanks", 1280, 720}, why);
//   if (!display) { print why; exit non-zero }
//   rb::AudioService::set_device_backend(b->make_audio_device);
//   while (!rb::Application::quit_requested()) { rb::Engine::run_frame(dt); display->present(); }
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rb {

class AudioBackend;

struct WindowOptions {
  std::string title = "Rebound Tanks";
  // How the desktop matches the window to its menu entry: the X11 window
  // class (the entry's StartupWMClass) and the Wayland application id (the
  // entry's file name). SDL_VIDEO_X11_WMCLASS / SDL_VIDEO_WAYLAND_WMCLASS in
  // the environment still win.
  std::string window_class = "rebound-tanks";
  std::string app_id;
  int width = 1280, height = 720;
  // Shrink a size that does not fit the screen's usable area (the desktop
  // less its panels, the frame included) to the largest 16:9 one that does.
  bool fit_to_screen = false;
  bool fullscreen = false;  // desktop-sized borderless
  bool vsync = true;
  bool hidden = false;      // for screenshots and tests
  // A depth buffer in the window's own framebuffer, drawn into directly.
  // Without one (the default) frames are drawn into an image of the
  // window's size and copied in, which software GL does far faster. The
  // browser's canvas always keeps its depth and is drawn into directly.
  bool window_depth = false;
  // The share of the window's size the 3D scene is drawn at, under an
  // interface at full size: 1 (the default, so pictures compare), a fixed
  // share down to the floor RenderScale keeps, or 0 for one chosen from
  // the measured frame times.
  float render_scale = 1;
};

// Where the window stands: its size in a window (kept while it is full
// screen, for the next time it leaves) and whether it is full screen.
struct WindowPlacement {
  int width = 0, height = 0;
  bool fullscreen = false;
};

// What the last frame drew.
struct DrawCounts {
  int draw_calls = 0;
  int triangles = 0;
};

// A window with its drawing backend; both are engine services while it
// lives (input at the start of a frame, drawing at its end).
class Display {
 public:
  virtual ~Display() = default;
  virtual void present() = 0;
  // The frame just drawn, top row first, RGBA.
  virtual bool read_pixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
  virtual DrawCounts drawn() const = 0;
  // When another source (an input script) starts each input frame, the
  // window only adds its events to it.
  virtual void set_starts_input_frame(bool on) = 0;
  // RGBA pixels, top row first; wrong sizes are refused with one log line.
  virtual void set_icon(int width, int height, const std::vector<uint8_t>& rgba) = 0;
  // Minimised: nothing is drawn or presented until the window comes back.
  virtual bool minimised() const = 0;
  virtual WindowPlacement placement() const = 0;
};

// The library's table. `abi` changes whenever this table or the types it
// passes change, so a library from another build is refused, not called.
struct WindowedBackends {
  int abi;
  // Null with a one-sentence reason when there is no display or no GL 3.3.
  std::unique_ptr<Display> (*open_display)(const WindowOptions& options, std::string& error);
  // The sound device's backend; null when no device opens.
  std::unique_ptr<AudioBackend> (*make_audio_device)();
};

inline constexpr int kWindowedBackendsAbi = 5;

}  // namespace rb

// The library's one entry point (looked up by name after loading it).
extern "C" const rb::WindowedBackends* rebound_windowed_backends();
