/*
 * Holds an image's bytes, filled at once or painted on first need, and tracks whether a painter
 * can still reproduce them. Reads and single writes first run a painting still owed. A write from
 * outside the painter then drops the painter, so only pixels that can be made again are ever let
 * go. Writes also raise the version.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace rb {

namespace {
uint8_t to_byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

namespace {
// Corrects the caller's sizes in place, so the constructors can ignore the result. One bad side
// resets both: 5000 x 16 becomes 1 x 1.
bool fits(int& width, int& height) {
  if (width >= 1 && height >= 1 && width <= Texture::kMaxSize && height <= Texture::kMaxSize) return true;
  log::warn("texture: size ", width, " x ", height, " is outside 1..", Texture::kMaxSize, "; using 1 x 1");
  width = height = 1;
  return false;
}
}  // namespace

Texture::Texture(int width, int height, Color fill_colour) : id_(next_resource_id()) {
  fits(width, height);
  width_ = width;
  height_ = height;
  // Sized before fill(), which only writes over bytes already there.
  pixels_.resize(static_cast<size_t>(width) * height * 4);
  fill(fill_colour);
}

Texture::Texture(int width, int height, std::function<void(Texture&)> paint) : id_(next_resource_id()) {
  fits(width, height);
  width_ = width;
  height_ = height;
  paint_ = std::move(paint);
}

Texture::~Texture() { release_resource(id_); }

std::shared_ptr<Texture> Texture::make(int width, int height, Color fill) {
  return std::make_shared<Texture>(width, height, fill);
}

std::shared_ptr<Texture> Texture::make_deferred(int width, int height, std::function<void(Texture&)> paint) {
  // With an empty painter nothing would ever allocate the pixels, so a plain transparent texture
  // is made instead.
  if (!paint) return make(width, height, Color::clear());
  // The painting constructor is private, which make_shared cannot reach.
  return std::shared_ptr<Texture>(new Texture(width, height, std::move(paint)));
}

void Texture::run_paint() const {
  // Marked first: the painter writes through data() and set_pixel.
  painted_ = painting_ = true;
  pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
  const auto paint = paint_;  // a copy: the painter may outlive a reset below it
  paint(const_cast<Texture&>(*this));
  // Until here keep_pixels() ignores writes, so the painter's own do not drop paint_.
  painting_ = false;
}

void Texture::let_pixels_go() const {
  if (!paint_ || !painted_ || painting_) return;
  // Swapping with an empty vector frees the memory; clear() would keep the capacity.
  std::vector<uint8_t>().swap(pixels_);
  painted_ = false;
}

void Texture::repaint() {
  // Once an outside write has dropped the painter, this does nothing and the pixels stay.
  if (!paint_) return;
  std::vector<uint8_t>().swap(pixels_);
  painted_ = false;
  ++version_;
}

const std::shared_ptr<Texture>& Texture::white() {
  static const std::shared_ptr<Texture> t = [] {
    auto w = make(1, 1);
    w->name = "white";
    return w;
  }();
  return t;
}

const std::shared_ptr<Texture>& Texture::soft_circle() {
  static const std::shared_ptr<Texture> t = [] {
    constexpr int n = 64;
    auto c = make(n, n, Color::clear());
    c->name = "soft circle";
    c->wrap = TextureWrap::Clamp;
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        const float d = std::sqrt(dx * dx + dy * dy);
        // 1 at the centre, 0 from the inscribed circle outwards, so the corners are clear.
        const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
        // Smooths the ramp so it is flat at both ends: 0.5 stays 0.5, 0.25 drops to about 0.16.
        c->set_pixel(x, y, Color(1, 1, 1, a * a * (3 - 2 * a)));
      }
    return c;
  }();
  return t;
}

void Texture::set_pixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Must come before keep_pixels(): with the painter dropped first, pixels_ could still be empty
  // when indexed below.
  make_pixels();
  keep_pixels();
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = to_byte(c.r);
  p[1] = to_byte(c.g);
  p[2] = to_byte(c.b);
  p[3] = to_byte(c.a);
  ++version_;
}

Color Texture::get_pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  // A read may paint, but it keeps the painter, so the pixels can still be let go later.
  make_pixels();
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::fill(Color c) {
  // Needed even though every pixel is overwritten: for a deferred texture the painting is what
  // gives pixels_ its size.
  make_pixels();
  keep_pixels();
  const uint8_t px[4] = {to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a)};
  for (size_t i = 0; i < pixels_.size(); i += 4) std::copy(px, px + 4, &pixels_[i]);
  ++version_;
}

bool Texture::set_pixels(std::vector<uint8_t> rgba) {
  // Checked before anything changes, so a refused call also leaves the painter in place.
  const size_t expected = static_cast<size_t>(width_) * height_ * 4;
  if (rgba.size() != expected) {
    log::warn("texture ", name.empty() ? "(unnamed)" : name, ": ", rgba.size(), " bytes given for a ", width_,
              " x ", height_, " image (", expected, " expected); pixels unchanged");
    return false;
  }
  // Every pixel is replaced: a painting still owed is no longer wanted.
  paint_ = nullptr;
  pixels_ = std::move(rgba);
  ++version_;
  return true;
}

}  // namespace rb
