#pragma once
// An RGBA8 image made in code. The pixels live on the CPU; the renderer
// uploads them lazily the first time they are drawn and again after a change.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Colour.h"
#include "platform/render/GpuResource.h"

namespace rb {

enum class TextureFilter { Nearest, Linear };
enum class TextureWrap { Repeat, Clamp };

class Texture {
 public:
  static constexpr int kMaxSize = 4096;

  // Sizes outside [1, kMaxSize] log one line and give a 1 x 1 texture.
  Texture(int width, int height, Color fill = Color::white());
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  static std::shared_ptr<Texture> make(int width, int height, Color fill = Color::white());
  // Pixels made on first need: `paint` runs once, on transparent pixels,
  // the first time anything reads or writes them (drawing uploads them).
  // A run that never draws (headless) never pays for them.
  static std::shared_ptr<Texture> make_deferred(int width, int height, std::function<void(Texture&)> paint);
  // True while the pixels of a deferred texture do not exist: before they
  // are first needed, and after the upload let them go.
  bool deferred() const { return paint_ && !painted_; }
  // A texture only its painter has drawn lets its pixels go once the GPU
  // holds them (the upload calls this); they are painted again if needed
  // (another upload after a lost context, or a read). Written from outside
  // its painter, a texture keeps its pixels.
  void let_pixels_go() const;
  // Paints a deferred texture again on next need (what it paints changed),
  // and counts as a change for the next upload.
  void repaint();
  // A 1 x 1 white texture shared by everything drawn without a texture.
  static const std::shared_ptr<Texture>& white();
  // A soft round spot, the default particle and billboard image.
  static const std::shared_ptr<Texture>& soft_circle();

  int width() const { return width_; }
  int height() const { return height_; }
  // Row 0 is the top row; 4 bytes per pixel.
  const std::vector<uint8_t>& pixels() const {
    make_pixels();
    return pixels_;
  }

  // Out-of-range coordinates are ignored (set) or read as clear (get).
  void set_pixel(int x, int y, Color c);
  Color get_pixel(int x, int y) const;
  void fill(Color c);
  // Must hold width * height * 4 bytes, else one log line and no change.
  bool set_pixels(std::vector<uint8_t> rgba);
  // Direct access for code that writes many pixels; call mark_changed after.
  uint8_t* data() {
    make_pixels();
    keep_pixels();
    return pixels_.data();
  }
  void mark_changed() { ++version_; }

  TextureFilter filter = TextureFilter::Linear;
  TextureWrap wrap = TextureWrap::Repeat;
  bool mipmaps = false;
  std::string name;

  ResourceId id() const { return id_; }
  uint32_t version() const { return version_; }

 private:
  Texture(int width, int height, std::function<void(Texture&)> paint);
  void make_pixels() const {
    if (paint_ && !painted_) run_paint();
  }
  void run_paint() const;
  // Written from outside the painter: the painter alone can no longer
  // give these pixels back.
  void keep_pixels() {
    if (!painting_) paint_ = nullptr;
  }

  int width_ = 1, height_ = 1;
  mutable std::vector<uint8_t> pixels_;
  mutable std::function<void(Texture&)> paint_;  // kept, to paint again
  mutable bool painted_ = false, painting_ = false;
  ResourceId id_;
  uint32_t version_ = 1;
};

}  // namespace rb
