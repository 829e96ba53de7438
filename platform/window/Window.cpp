#include "platform/window/Window.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#ifndef __EMSCRIPTEN__
#include <thread>
#endif
#ifdef __linux__
#include <sched.h>
#include <unistd.h>
#endif

#include "platform/core/EventLog.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/GlBackend.h"
#include "platform/window/KeyMap.h"
#include "platform/window/WindowFit.h"

namespace rb {

namespace {

// Order among the frame's services: after an input script (which starts the
// input frame), long before anything that reads input.
constexpr int kInputOrder = -50;
// Drawing comes after every other service's end-of-frame work.
constexpr int kDrawOrder = 1000;
constexpr float kStickDeadZone = 0.12f;

void set_context_attributes(bool es, bool depth) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depth ? 24 : 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

// Software GL starts one drawing thread per processor of the machine; when
// the program may use only some of them (pinned with taskset, a container's
// quota) that many threads only get in each other's way.
void fit_software_gl_threads() {
#ifdef __linux__
  if (std::getenv("LP_NUM_THREADS")) return;
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) != 0) return;
  const long usable = CPU_COUNT(&set), online = sysconf(_SC_NPROCESSORS_ONLN);
  if (usable > 0 && usable < online) setenv("LP_NUM_THREADS", std::to_string(usable).c_str(), 0);
#endif
}

// REBOUND_DPI: a density to pretend, for trying layouts on a desktop. 0 when
// unset; a value that is not a positive number is reported once and ignored.
float density_override() {
  const char* v = std::getenv("REBOUND_DPI");
  if (!v || !*v) return 0;
  char* end = nullptr;
  const float d = std::strtof(v, &end);
  if (end != v && *end == '\0' && std::isfinite(d) && d > 0) return d;
  static bool told = false;
  if (!told) log::warn("window: REBOUND_DPI=\"", v, "\" is not a number of pixels per inch; ignoring it");
  told = true;
  return 0;
}

// Drawable pixels per inch of the window's display; 0 when it does not say.
float drawable_density(SDL_Window* window, int win_w, int fb_w) {
  if (const float forced = density_override(); forced > 0) return forced;
  if (win_w <= 0 || fb_w <= 0) return 0;
#ifdef __EMSCRIPTEN__
  // Browsers give no physical size. A CSS pixel is about 1/96 inch on a
  // desktop screen and about 1/160 inch on a phone or tablet (the reference
  // pixel is scaled for the distance such screens are held at); the canvas
  // has this many of its own pixels to each CSS pixel.
  (void)window;
  return static_cast<float>(EM_ASM_DOUBLE({
    var c = Module['canvas'];
    if (!c) return 0;
    var css = c.getBoundingClientRect().width;
    if (!(css > 0)) return 0;
    var coarse = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
    return (coarse ? 160 : 96) * c.width / css;
  }));
#else
  const int display = SDL_GetWindowDisplayIndex(window);
  float ddpi = 0, hdpi = 0, vdpi = 0;
  SDL_Rect bounds{};
  SDL_DisplayMode mode{};
  if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, &hdpi, &vdpi) != 0 ||
      SDL_GetDisplayBounds(display, &bounds) != 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0)
    return 0;
  if (!(hdpi > 0) || bounds.w <= 0 || mode.w <= 0) return 0;
  // The display's DPI counts its mode's pixels; the window's size is in
  // screen units, which differ from those on some high-density systems,
  // and the drawable's pixels differ again from the window's.
  const double inches_wide = static_cast<double>(win_w) / bounds.w * (mode.w / hdpi);
  return static_cast<float>(fb_w / inches_wide);
#endif
}

float axis(SDL_GameController* c, SDL_GameControllerAxis a) {
  const float v = static_cast<float>(SDL_GameControllerGetAxis(c, a)) / 32767.0f;
  return std::abs(v) < kStickDeadZone ? 0.0f : std::clamp(v, -1.0f, 1.0f);
}

bool draws_nowhere(const char* driver) {
  return driver && (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0);
}

constexpr const char* kNoDisplay = "no display to show it on (neither DISPLAY nor WAYLAND_DISPLAY is set)";

bool no_display_named() {
#ifdef __EMSCRIPTEN__
  return false;  // the page's canvas is the display
#else
  return !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
#endif
}

// Neither an X display nor a Wayland one can be reached without their
// variables (Wayland's socket lives in XDG_RUNTIME_DIR): only the console's
// own screen is left to try. Trying Wayland regardless prints its own
// complaint before the game can say what is wrong.
void only_reachable_drivers() {
#ifndef __EMSCRIPTEN__
  if (!no_display_named() || std::getenv("XDG_RUNTIME_DIR") || SDL_GetHint(SDL_HINT_VIDEODRIVER))
    return;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "kmsdrm");
#endif
}

// Whether fingers are the device's main pointer (the touch controls show
// from the start there). A desktop with a touch screen beside its mouse
// counts too; the controls hide again once keys or a pad drive.
bool fingers_first() {
#ifdef __EMSCRIPTEN__
  return EM_ASM_INT({ return window.matchMedia && window.matchMedia('(pointer: coarse)').matches ? 1 : 0; }) != 0;
#else
  return SDL_GetNumTouchDevices() > 0;
#endif
}

// With no display to reach, SDL falls back on a video driver that draws
// nowhere, and the game would run unseen for ever. Such a driver is used
// only when asked for by name (SDL_VIDEODRIVER), as tests do.
bool on_a_screen(std::string& error) {
#ifdef __EMSCRIPTEN__
  (void)error;
  return true;
#else
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!draws_nowhere(driver)) return true;
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (asked && SDL_strcasestr(asked, driver)) return true;
  error = no_display_named() ? kNoDisplay : "the display that DISPLAY or WAYLAND_DISPLAY names could not be opened";
  return false;
#endif
}

// The usable area of the first display (where a centred window opens): the
// desktop less its panels and docks. Zero when the system does not say, or
// when there is no screen at all (the made-up one of a driver that draws
// nowhere limits nothing). In the browser the page's style sizes the
// canvas to the whole viewport, and the game follows it: nothing to fit.
WindowSize usable_area() {
#ifdef __EMSCRIPTEN__
  return {};
#else
  if (draws_nowhere(SDL_GetCurrentVideoDriver())) return {};
  SDL_Rect r{};
  if (SDL_GetDisplayUsableBounds(0, &r) != 0) return {};
  return {r.w, r.h};
#endif
}

// A window with its frame larger than the usable area is made smaller and
// centred again; the frame is only known once the window exists.
void fit_frame(SDL_Window* window, WindowSize area) {
  int top = 0, left = 0, bottom = 0, right = 0;
  if (area.width <= 0 || SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) return;
  WindowSize now;
  SDL_GetWindowSize(window, &now.width, &now.height);
  const WindowSize inside{area.width - left - right, area.height - top - bottom};
  const WindowSize fitted = fit_window(now, inside);
  if (fitted == now) return;
  SDL_SetWindowSize(window, fitted.width, fitted.height);
  SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& o, std::string& error) {
  // Touches are fingers only, and the mouse is only the mouse: no
  // duplicate pointer events either way.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_APP_NAME, o.title.c_str());
  if (!o.window_class.empty()) ::setenv("SDL_VIDEO_X11_WMCLASS", o.window_class.c_str(), 0);
  if (!o.app_id.empty()) ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", o.app_id.c_str(), 0);
  only_reachable_drivers();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = no_display_named() ? kNoDisplay : std::string("no display could be opened (") + SDL_GetError() + ")";
    return nullptr;
  }
  if (!on_a_screen(error)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    log::warn("window: gamepads are not available (", SDL_GetError(), ")");

  fit_software_gl_threads();
  std::unique_ptr<Window> w(new Window());
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  int width = std::clamp(o.width, kSmallestWindowSide, 16384), height = std::clamp(o.height, kSmallestWindowSide, 16384);
  const WindowSize area = o.fit_to_screen ? usable_area() : WindowSize{};
  if (const WindowSize fitted = fit_window({width, height}, area); fitted != WindowSize{width, height}) {
    log::info("window: ", width, "x", height, " does not fit the screen's usable ", area.width, "x", area.height,
              "; opening at ", fitted.width, "x", fitted.height);
    width = fitted.width;
    height = fitted.height;
  }
  std::string last;
  // Each kind of context without depth in the window first, unless asked
  // for; a driver that refuses that still gets a window with depth.
  struct Kind {
    bool es, depth;
  };
#ifdef __EMSCRIPTEN__
  // WebGL 2 is GL ES 3.0. The browser composites the canvas itself, so a
  // canvas without depth gains nothing there but a copy a frame.
  const Kind kinds[] = {{true, true}};
#else
  const Kind kinds[] = {{false, o.window_depth}, {false, true}, {true, o.window_depth}, {true, true}};
#endif
  for (const Kind& kind : kinds) {
    set_context_attributes(kind.es, kind.depth);
    w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  flags);
    if (!w->window_) {
      last = SDL_GetError();
      continue;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (w->context_) break;
    last = SDL_GetError();
    SDL_DestroyWindow(w->window_);
    w->window_ = nullptr;
    // The window given up on took the keyboard focus and lost it again; the
    // game must not read that as the player leaving (it would pause).
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
  }
  if (!w->context_) {
    error = "no OpenGL 3.3 or OpenGL ES 3.0 context could be made (" + last + ")";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  if (o.fit_to_screen && !o.fullscreen) fit_frame(w->window_, area);
  w->windowed_w_ = width;
  w->windowed_h_ = height;
  SDL_GL_MakeCurrent(w->window_, w->context_);
  // Keep the GL driver (and SDL video) for the life of the process:
  // unloading it when the window closes loses its one-time allocations,
  // which leak checkers then report against our program.
  static const bool pinned = SDL_GL_LoadLibrary(nullptr) == 0;
  (void)pinned;
  w->vsync_ = o.vsync && SDL_GL_SetSwapInterval(1) == 0;
  // Asked for vsync, frames keep to the display even where the driver
  // offers none or its swap does not wait.
  w->paced_ = o.vsync;
  SDL_DisplayMode mode{};
  const bool mode_known = SDL_GetWindowDisplayMode(w->window_, &mode) == 0;
  if (w->paced_ && mode_known) w->pacer_ = SwapPacer(mode.refresh_rate);
  if (mode_known && mode.refresh_rate > 0) w->period_ms_ = 1000.0 / mode.refresh_rate;
  w->scale_.pin(o.render_scale);
  if (!o.vsync) SDL_GL_SetSwapInterval(0);
  w->backend_ = std::make_unique<GlBackend>();
  if (!w->backend_->init(error)) {
    w->backend_.reset();
    return nullptr;  // the destructor closes the window
  }
  log::debug("window: ", w->backend_->window_has_depth() ? "drawing into the window's own depth buffer"
                                                           : "the window has no depth buffer; scenes are drawn "
                                                             "into an image and copied in");
  w->update_sizes();
  Engine::add_service(w.get(), kInputOrder);
  Engine::add_service(w->backend_.get(), kDrawOrder);
  Device::set_backend(&w->device_);
  Application::set_headless(false);
  return w;
}

Window::~Window() {
  if (Device::backend() == &device_) Device::set_backend(nullptr);
  Engine::remove_service(this);
  for (Pad& p : pads_)
    if (p.controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(p.controller));
  if (backend_) {
    Engine::remove_service(backend_.get());
    backend_.reset();  // deletes GPU objects while the context lives
  }
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  // SDL video stays up with the GL driver (see open); the process ends soon.
}

GlBackend& Window::backend() { return *backend_; }

// A frame's cost is the time from the start of its input to the end of its
// swap: the simulation, the drawing and the driver finishing it. A swap
// that itself waited for the display hides the cost: such a frame counts
// as just on its budget of one period, or as over it when it missed a
// refresh. In the browser the page's frames come at the display's pace and
// the drawing is finished after them, so there the time from one frame to
// the next is counted that way.
void Window::choose_render_scale(std::chrono::steady_clock::time_point swap_start,
                                 std::chrono::steady_clock::time_point swap_end) {
  using Ms = std::chrono::duration<double, std::milli>;
  scale_.set_window_height(fb_h_);
#ifdef __EMSCRIPTEN__
  const auto since = last_swap_end_;
  last_swap_end_ = swap_end;
#else
  const auto since = frame_start_;
#endif
  const bool measured = since.time_since_epoch().count() != 0;
  if (measured && backend_->stats().scene_drawn) {
    const double ms = Ms(swap_end - since).count();
#ifdef __EMSCRIPTEN__
    const bool waited = true;
    (void)swap_start;
#else
    const bool waited = vsync_ && Ms(swap_end - swap_start).count() > period_ms_ * 0.5;
#endif
    if (!waited)
      scale_.frame(ms, period_ms_ * RenderScale::kBudgetShare);
    else
      scale_.frame(ms > period_ms_ * 1.5 ? ms : period_ms_, period_ms_);
  }
  const float s = scale_.scale();
  backend_->render_scale = s;
  if (s != shown_scale_) {
    shown_scale_ = s;
    if (EventLog::is_open()) EventLog::emit("render_scale", {{"scale", std::round(static_cast<double>(s) * 100) / 100}});
  }
}

void Window::present() {
  if (minimised_) return;  // nothing was drawn; the swap would only spin
  const auto start = std::chrono::steady_clock::now();
#ifdef __EMSCRIPTEN__
  SDL_GL_SwapWindow(window_);  // the browser paces its frames itself
  choose_render_scale(start, std::chrono::steady_clock::now());
#else
  SDL_GL_SwapWindow(window_);
  const auto end = std::chrono::steady_clock::now();
  if (paced_) {
    using Seconds = std::chrono::duration<double>;
    const double wait = pacer_.after_swap(Seconds(end - start).count(), Seconds(end - last_present_).count());
    if (wait > 0) std::this_thread::sleep_for(Seconds(wait));
    last_present_ = std::chrono::steady_clock::now();
  }
  choose_render_scale(start, end);
#endif
  // Some systems drop the GL context (a phone sent to the background, a
  // driver reset): make a new one and rebuild the GPU copies from the CPU data.
  if (SDL_GL_GetCurrentContext() == context_ && SDL_GL_MakeCurrent(window_, context_) == 0) return;
  log::warn("window: the OpenGL context was lost (", SDL_GetError(), "); making a new one");
  if (context_) SDL_GL_DeleteContext(context_);
  context_ = SDL_GL_CreateContext(window_);
  std::string why;
  if (!context_ || SDL_GL_MakeCurrent(window_, context_) != 0 || !backend_->recreate(why)) {
    log::error("window: no new OpenGL context could be made (", why.empty() ? SDL_GetError() : why.c_str(),
               "); closing");
    Application::quit();
  }
}

bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Window::toggle_fullscreen() {
  if (SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    log::warn("window: could not switch full screen (", SDL_GetError(), ")");
  update_sizes();
}

void Window::set_icon(int width, int height, const std::vector<uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
    log::warn("window: the icon's pixels do not match its size; keeping the default icon");
    return;
  }
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                         width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) {
    log::warn("window: the icon could not be made (", SDL_GetError(), ")");
    return;
  }
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

void Window::set_minimised(bool on) {
  if (on == minimised_) return;
  minimised_ = on;
  EventLog::emit("window", {{"minimised", on}});
  // A minimised window has lost the player, whether or not the desktop also
  // moves the keyboard focus (a match pauses on it).
  Input::set_focus(!on);
  update_sizes();
}

WindowPlacement Window::placement() const { return {windowed_w_, windowed_h_, fullscreen()}; }

void Window::update_sizes() {
  SDL_GetWindowSize(window_, &win_w_, &win_h_);
  if (!fullscreen() && !minimised_ && win_w_ > 0 && win_h_ > 0) {
    windowed_w_ = win_w_;
    windowed_h_ = win_h_;
  }
  SDL_GL_GetDrawableSize(window_, &fb_w_, &fb_h_);
  // A minimised window draws nothing (the backend skips a zero-sized frame).
  backend_->set_framebuffer_size(minimised_ ? 0 : fb_w_, minimised_ ? 0 : fb_h_);
  // A minimised window reports zero: keep the last real size for layout.
  if (fb_w_ > 0 && fb_h_ > 0) Input::set_screen_size({static_cast<float>(fb_w_), static_cast<float>(fb_h_)});
  update_density();
}

void Window::update_density() {
  Input::set_touch_screen(fingers_first());
  const float d = drawable_density(window_, win_w_, fb_w_);
  Input::set_screen_density(d);
  if (d == density_) return;
  density_ = d;
  EventLog::emit("display_density", {{"pixels_per_inch", d}});
}

void Window::poll_input() {
  // A frame's work starts here, after whatever the loop waited for.
  frame_start_ = std::chrono::steady_clock::now();
  if (starts_frame_) Input::begin_frame();
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(&e);
  read_gamepads();
}

int Window::finger_slot(int64_t id, bool create) {
  for (size_t i = 0; i < fingers_.size(); ++i)
    if (fingers_[i] == id) return static_cast<int>(i);
  if (!create) return -1;
  for (size_t i = 0; i < fingers_.size(); ++i)
    if (fingers_[i] == -1) {
      fingers_[i] = id;
      return static_cast<int>(i);
    }
  fingers_.push_back(id);
  return static_cast<int>(fingers_.size() - 1);
}

void Window::handle(const void* raw) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
  // Window points to framebuffer pixels (they differ on high-density screens).
  const float sx = win_w_ > 0 ? static_cast<float>(fb_w_) / win_w_ : 1;
  const float sy = win_h_ > 0 ? static_cast<float>(fb_h_) / win_h_ : 1;
  switch (e.type) {
    case SDL_QUIT: Application::quit(); break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED)
        set_minimised(true);
      else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
        set_minimised(false);
      else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED ||
               e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
        update_sizes();
      else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        Input::set_focus(false);
      else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
        Input::set_focus(true);
      // Hidden (a browser tab in the background, a window put away): the
      // player is gone as when the focus goes.
      else if (e.window.event == SDL_WINDOWEVENT_HIDDEN)
        Input::set_focus(false);
      else if (e.window.event == SDL_WINDOWEVENT_SHOWN)
        Input::set_focus(true);
      break;
    case SDL_DISPLAYEVENT: update_density(); break;  // turned, or another monitor came or went
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) break;
      const bool down = e.type == SDL_KEYDOWN;
      if (down && e.key.keysym.sym == SDLK_F11 && !Input::key_claimed(KeyCode::F11)) toggle_fullscreen();
      if (down && e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) Input::press_back();
      // By name for fire keys and menus, by place for the drive keys.
      Input::key_event(key_from_sdl(e.key.keysym.sym), key_place_from_sdl(e.key.keysym.scancode), down);
      break;
    }
    case SDL_TEXTINPUT: Input::type_text(e.text.text); break;
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      const Vec2 p(e.motion.x * sx, e.motion.y * sy);
      Input::mouse_move(p, {e.motion.xrel * sx, e.motion.yrel * sy});
      Input::pointer({-1, PointerPhase::Move, p});
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      const Vec2 p(e.button.x * sx, e.button.y * sy);
      if (e.button.button == SDL_BUTTON_LEFT)
        Input::pointer({-1, down ? PointerPhase::Down : PointerPhase::Up, p});
      else if (e.button.button == SDL_BUTTON_RIGHT)
        Input::key_event(KeyCode::Mouse1, down);
      else if (e.button.button == SDL_BUTTON_MIDDLE)
        Input::key_event(KeyCode::Mouse2, down);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are fractions of the window.
      const Vec2 p(e.tfinger.x * fb_w_, e.tfinger.y * fb_h_);
      const int64_t id = static_cast<int64_t>(e.tfinger.fingerId);
      const int slot = finger_slot(id, e.type == SDL_FINGERDOWN);
      if (slot < 0) break;  // a finger we never saw go down
      const PointerPhase phase = e.type == SDL_FINGERDOWN   ? PointerPhase::Down
                                 : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                          : PointerPhase::Move;
      Input::pointer({slot, phase, p});
      if (phase == PointerPhase::Up) fingers_[static_cast<size_t>(slot)] = -1;
      break;
    }
    case SDL_CONTROLLERDEVICEADDED: open_gamepad(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: close_gamepad(e.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // Face buttons double as the joystick-button keys.
      if (e.cbutton.button <= SDL_CONTROLLER_BUTTON_Y)
        Input::key_event(static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + e.cbutton.button),
                         e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    default: break;
  }
}

void Window::open_gamepad(int device_index) {
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
  for (const Pad& p : pads_)
    if (p.instance == id) return;  // announced twice (at start-up)
  for (Pad& p : pads_)
    if (!p.controller) {
      p.controller = SDL_GameControllerOpen(device_index);
      if (!p.controller) {
        log::warn("window: gamepad ", device_index, " could not be opened (", SDL_GetError(), ")");
        return;
      }
      p.instance = id;
      log::info("gamepad connected: ", SDL_GameControllerName(static_cast<SDL_GameController*>(p.controller)));
      return;
    }
  log::info("gamepad ignored: two are already in use");
}

void Window::close_gamepad(int32_t instance) {
  for (int i = 0; i < 2; ++i) {
    Pad& p = pads_[i];
    if (p.instance != instance) continue;
    SDL_GameControllerClose(static_cast<SDL_GameController*>(p.controller));
    p = {};
    Input::set_gamepad(i, {});
    log::info("gamepad ", i + 1, " disconnected");
  }
}

void Window::read_gamepads() {
  for (int i = 0; i < 2; ++i) {
    auto* c = static_cast<SDL_GameController*>(pads_[i].controller);
    if (!c) continue;
    GamepadState s;
    s.connected = true;
    // SDL's y axis points down; ours up.
    s.left_stick = {axis(c, SDL_CONTROLLER_AXIS_LEFTX), -axis(c, SDL_CONTROLLER_AXIS_LEFTY)};
    s.right_stick = {axis(c, SDL_CONTROLLER_AXIS_RIGHTX), -axis(c, SDL_CONTROLLER_AXIS_RIGHTY)};
    for (int b = 0; b < static_cast<int>(s.buttons.size()) && b < SDL_CONTROLLER_BUTTON_MAX; ++b)
      s.buttons[static_cast<size_t>(b)] = SDL_GameControllerGetButton(c, static_cast<SDL_GameControllerButton>(b));
    Input::set_gamepad(i, s);
  }
}

}  // namespace rb

// Leak checking (sanitizer builds): one-time allocations that SDL's
// desktop-bus link and the GL driver never free are theirs, not ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\nleak:libSDL2-2.0.so\nleak:swrast_dri.so\nleak:libGLX_mesa.so\nleak:libEGL_mesa.so\n";
}
