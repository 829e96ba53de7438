// The windowed backends' entry point: the SDL window with its GL drawing
// backend behind the program's Display, and OpenAL for sound.
#include "platform/audio/AudioBackend.h"
#include "platform/render/GlBackend.h"
#include "platform/window/Display.h"
#include "platform/window/Window.h"

namespace rb {

namespace {

// Thin adapter that owns the Window and passes calls straight through to it or to its GL backend.
// open_display builds one only around a window that opened, so window_ is not null and the methods
// don't check it.
class WindowDisplay final : public Display {
 public:
  explicit WindowDisplay(std::unique_ptr<Window> window) : window_(std::move(window)) {}
  void present() override { window_->present(); }
  bool read_pixels(std::vector<uint8_t>& rgba, int& width, int& height) override {
    return window_->backend().read_pixels(rgba, width, height);
  }
  DrawCounts drawn() const override {
    const FrameStats& s = window_->backend().stats();
    return {s.draw_calls, s.triangles};
  }
  void set_starts_input_frame(bool on) override { window_->set_starts_input_frame(on); }
  void set_icon(int width, int height, const std::vector<uint8_t>& rgba) override {
    window_->set_icon(width, height, rgba);
  }
  bool minimised() const override { return window_->minimised(); }
  WindowPlacement placement() const override { return window_->placement(); }

 private:
  std::unique_ptr<Window> window_;
};

std::unique_ptr<Display> open_display(const WindowOptions& options, std::string& error) {
  auto window = Window::open(options, error);
  // Window::open takes the same error string for its reason, so a null result here needs no
  // message of its own.
  if (!window) return nullptr;
  return std::make_unique<WindowDisplay>(std::move(window));
}

const WindowedBackends kBackends{kWindowedBackendsAbi, open_display, make_openal_backend};

}  // namespace

}  // namespace rb

// C linkage keeps the name unmangled, so it can be found by that plain name; the table it points
// to is static, and the caller must not free it.
extern "C" const rb::WindowedBackends* rebound_windowed_backends() { return &rb::kBackends; }
