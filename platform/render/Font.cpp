/*
 * Turns font files into glyph bitmaps packed in an atlas texture, and lays out UTF-8 text as
 * positioned quads that point into that atlas. Fonts are shared through a cache keyed by name and
 * pixel height. Layout splits the text into lines, wraps them, measures them, then places each
 * glyph. Glyphs are rasterised the first time something asks for them, so measuring text already
 * fills the atlas. The packing position only moves forward, and a glyph keeps its place once
 * drawn.
 */
#include "platform/render/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>

#include "platform/core/Log.h"
#include "platform/render/FontFiles.h"

namespace rb {

struct Font::Info {
  stbtt_fontinfo info;
};

namespace {

constexpr const char* kFallback = "DejaVuSans";
// Lies above U+10FFFF, the highest value next_utf8 returns, so no decoded character can collide
// with it.
constexpr uint32_t kMissing = 0xFFFFFFFFu;  // key of the font's missing glyph

// The map is never deleted, so cached fonts and their textures are not destroyed during static
// destruction at exit.
std::map<std::pair<std::string, int>, std::shared_ptr<Font>>& cache() {
  static auto* c = new std::map<std::pair<std::string, int>, std::shared_ptr<Font>>();
  return *c;
}

// In one read: a font file is several hundred kilobytes, which a byte at
// a time took a good part of the first frame.
bool read_file(const std::string& path, std::vector<uint8_t>& out) {
  // Opening at the end makes tellg give the file's size; the seek back to 0 must come before the
  // read.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size <= 0) return false;
  out.resize(static_cast<size_t>(size));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(out.data()), size);
  return in.gcount() == size;
}

}  // namespace

// Decodes the character at s[i] and moves i past it; i must be below s.size(). Malformed input
// gives U+FFFD and skips one byte only, so a valid character right after a broken sequence is
// still found and a caller's loop always advances. Example: E2 82 AC starts with 2, becomes 0x82,
// then 0x20AC.
uint32_t next_utf8(std::string_view s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  const uint8_t c = byte(i);
  int extra = 0;
  uint32_t cp = 0;
  if (c < 0x80) {
    ++i;
    return c;
  } else if ((c & 0xE0) == 0xC0) {
    extra = 1;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    extra = 2;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    extra = 3;
    cp = c & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  if (i + extra >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  static constexpr uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
  // C0 80 would decode to 0, below the two-byte minimum of 0x80, so it is rejected here.
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  i += extra + 1;
  return cp;
}

std::shared_ptr<Font> Font::get(const std::string& name, int pixel_height) {
  // Clamped before the key is made, so heights 3 and 6 share one entry.
  pixel_height = std::clamp(pixel_height, 6, 256);
  auto key = std::make_pair(name, pixel_height);
  auto& c = cache();
  auto it = c.find(key);
  if (it != c.end()) return it->second;
  auto f = std::make_shared<Font>(name, pixel_height);
  c[key] = f;
  return f;
}

// Drops only the cache's own references: a font still held elsewhere lives on, while the next get
// builds a new one.
void Font::clear_cache() { cache().clear(); }

Font::Font(const std::string& name, int pixel_height) : name_(name), pixel_height_(std::clamp(pixel_height, 6, 256)) {
  const int side = pixel_height_ > 48 ? 1024 : 512;
  // White with zero alpha: rasterise writes only the alpha byte, so the colour stays white under
  // every glyph.
  atlas_ = Texture::make(side, side, Color(1, 1, 1, 0));
  atlas_->name = "font atlas " + name;
  atlas_->wrap = TextureWrap::Clamp;
  for (const std::string& file : fonts::font_files(name))
    if (open(file)) return;
  if (name != kFallback)
    for (const std::string& file : fonts::font_files(kFallback))
      if (open(file)) {
        log::warn("font: \"", name, "\" not found; using ", file);
        return;
      }
  log::warn("font: neither \"", name, "\" nor ", kFallback,
            " was found among the system's fonts or the game's data; text shows as boxes");
  ascent_ = pixel_height_ * 0.8f;
  descent_ = -pixel_height_ * 0.2f;
  line_gap_ = 0;
}

// Defined here because Info is complete only in this source file.
Font::~Font() = default;

// Members are set only after the font has parsed, so a failed candidate leaves nothing behind and
// the constructor can try the next.
bool Font::open(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!read_file(path, bytes)) return false;
  auto info = std::make_unique<Info>();
  const int offset = stbtt_GetFontOffsetForIndex(bytes.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&info->info, bytes.data(), offset)) return false;
  // stb_truetype keeps a pointer into this buffer and reads outlines on demand, so file_ must not
  // be resized or freed while info_ is in use.
  file_ = std::move(bytes);
  info->info.data = file_.data();  // the bytes moved into file_ keep their address
  info_ = std::move(info);
  scale_ = stbtt_ScaleForPixelHeight(&info_->info, static_cast<float>(pixel_height_));
  int a = 0, d = 0, g = 0;
  stbtt_GetFontVMetrics(&info_->info, &a, &d, &g);
  ascent_ = a * scale_;
  descent_ = d * scale_;
  line_gap_ = g * scale_;
  loaded_ = true;
  return true;
}

Glyph Font::rasterise(uint32_t cp) {
  Glyph g;
  g.codepoint = cp;
  int w = 0, h = 0, x0 = 0, y0 = 0;
  unsigned char* bitmap = nullptr;
  int index = 0;
  if (loaded_) {
    index = cp == kMissing ? 0 : stbtt_FindGlyphIndex(&info_->info, static_cast<int>(cp));
    // The test on kMissing ends the recursion. The caller, glyph, stores the returned copy under
    // cp as well, so the font is searched once per character.
    if (index == 0 && cp != kMissing && cp != ' ') return glyph(kMissing);
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&info_->info, index, &adv, &lsb);
    g.advance = adv * scale_;
    bitmap = stbtt_GetGlyphBitmap(&info_->info, scale_, scale_, index, &w, &h, &x0, &y0);
  } else {
    // No font at all: hollow boxes keep the text's shape visible.
    g.advance = pixel_height_ * 0.6f;
    if (cp != ' ') {
      w = static_cast<int>(pixel_height_ * 0.5f);
      h = static_cast<int>(pixel_height_ * 0.7f);
      x0 = 1;
      // Puts the box's bottom edge on the baseline. At 25 pixels the box is 12 by 17 with an
      // advance of about 15.
      y0 = -h;
    }
  }
  if (w > 0 && h > 0) {
    const int side = atlas_->width();
    // Glyphs fill rows from left to right with a one-pixel gap, which keeps linear filtering from
    // picking up a neighbour. With a side of 512, a 12-pixel glyph at x 500 needs 513 and starts a
    // new row; a row 20 high at y 1 is followed by one at y 22.
    if (pen_x_ + w + 1 > side) {
      pen_x_ = 1;
      pen_y_ += row_h_ + 1;
      row_h_ = 0;
    }
    if (pen_y_ + h + 1 > side) {
      if (bitmap) stbtt_FreeBitmap(bitmap, nullptr);
      if (cp == kMissing) return g;  // nothing more fits; draw nothing
      // Logged once per character, since glyph caches the substitute.
      log::warn("font ", name_, ": atlas full; U+", std::hex, cp, std::dec, " shows as the missing glyph");
      return glyph(kMissing);
    }
    uint8_t* px = atlas_->data();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint8_t cov = bitmap ? bitmap[y * w + x] : (x == 0 || y == 0 || x == w - 1 || y == h - 1) ? 255 : 0;
        px[((pen_y_ + y) * side + pen_x_ + x) * 4 + 3] = cov;
      }
    atlas_->mark_changed();
    g.size = {static_cast<float>(w), static_cast<float>(h)};
    g.offset = {static_cast<float>(x0), static_cast<float>(y0)};
    g.uv_min = {static_cast<float>(pen_x_) / side, static_cast<float>(pen_y_) / side};
    g.uv_max = {static_cast<float>(pen_x_ + w) / side, static_cast<float>(pen_y_ + h) / side};
    pen_x_ += w + 1;
    row_h_ = std::max(row_h_, h);
  }
  if (bitmap) stbtt_FreeBitmap(bitmap, nullptr);
  return g;
}

const Glyph& Font::glyph(uint32_t cp) {
  auto it = glyphs_.find(cp);
  if (it != glyphs_.end()) return it->second;
  Glyph g = rasterise(cp);
  return glyphs_.emplace(cp, g).first->second;
}

float Font::kerning(uint32_t left, uint32_t right) const {
  if (!loaded_) return 0;
  return stbtt_GetCodepointKernAdvance(&info_->info, static_cast<int>(left), static_cast<int>(right)) * scale_;
}

namespace {

// byte is the character's offset in the original text; it ends up in PlacedGlyph::byte_index, so
// dropped characters do not shift it.
struct LayoutItem {
  uint32_t cp;
  size_t byte;
};
using LayoutLine = std::vector<LayoutItem>;

// Lines at the hard breaks; carriage returns are dropped.
std::vector<LayoutLine> split_lines(std::string_view text) {
  // Starting with one line means empty text still counts as one line high, and a final newline
  // adds an empty line.
  std::vector<LayoutLine> lines(1);
  size_t i = 0;
  while (i < text.size()) {
    const size_t at = i;
    const uint32_t cp = next_utf8(text, i);
    if (cp == '\n') {
      lines.emplace_back();
      continue;
    }
    if (cp == '\r') continue;
    lines.back().push_back({cp, at});
  }
  return lines;
}

// Greedy wrapping at spaces; the space that breaks a line is dropped.
template <class Advance>
std::vector<LayoutLine> wrap_lines(const std::vector<LayoutLine>& lines, float max_width, Advance advance) {
  std::vector<LayoutLine> wrapped;
  for (const auto& line : lines) {
    size_t start = 0;
    while (true) {
      size_t end = line.size(), last_space = std::string::npos;
      float w = 0;
      for (size_t k = start; k < line.size(); ++k) {
        w += advance(line[k].cp);
        if (line[k].cp == ' ') last_space = k;
        // A word wider than max_width has no space to break at, so it overflows and the line ends
        // at the next space. With advances of 10 and a limit of 35, "ab cd" passes the limit at c
        // and splits into "ab" and "cd".
        if (w > max_width && last_space != std::string::npos && last_space > start) {
          end = last_space;
          break;
        }
      }
      wrapped.emplace_back(line.begin() + static_cast<long>(start), line.begin() + static_cast<long>(end));
      if (end >= line.size()) break;
      start = end + 1;
    }
  }
  return wrapped;
}

}  // namespace

TextLayout Font::layout(std::string_view text, float size, TextAlign align, float max_width) {
  TextLayout out;
  // Written as a negation so that NaN is refused along with zero and negative sizes.
  if (!(size > 0) || !std::isfinite(size)) return out;
  // Glyph metrics are in pixels at pixel_height_; a 24-pixel font laid out at size 12 gives 0.5.
  const float s = size / pixel_height_;
  out.line_height = line_height() * s;
  out.ascent = ascent_ * s;

  std::vector<LayoutLine> lines = split_lines(text);
  if (max_width > 0) lines = wrap_lines(lines, max_width, [&](uint32_t cp) { return glyph(cp).advance * s; });
  for (const auto& line : lines) {
    // Widths come first because alignment needs the widest line before anything is placed.
    float lw = 0;
    for (size_t k = 0; k < line.size(); ++k) {
      lw += glyph(line[k].cp).advance * s;
      if (k + 1 < line.size()) lw += kerning(line[k].cp, line[k + 1].cp) * s;
    }
    out.line_widths.push_back(lw);
    out.size.x = std::max(out.size.x, lw);
  }
  out.size.y = out.line_height * static_cast<float>(lines.size());

  for (size_t li = 0; li < lines.size(); ++li) {
    const auto& line = lines[li];
    // With a widest line of 100, a line of 60 starts at 20 when centred and at 40 when
    // right-aligned.
    float pen = align == TextAlign::Left     ? 0
                : align == TextAlign::Center ? (out.size.x - out.line_widths[li]) * 0.5f
                                             : out.size.x - out.line_widths[li];
    const float baseline = out.ascent + out.line_height * static_cast<float>(li);
    for (size_t k = 0; k < line.size(); ++k) {
      const Glyph& g = glyph(line[k].cp);
      // Glyphs without a bitmap produce no quad but still move the pen.
      if (g.size.x > 0) {
        PlacedGlyph p;
        p.min = {pen + g.offset.x * s, baseline + g.offset.y * s};
        p.max = p.min + g.size * s;
        p.uv_min = g.uv_min;
        p.uv_max = g.uv_max;
        p.codepoint = line[k].cp;
        p.byte_index = line[k].byte;
        p.line = static_cast<int>(li);
        out.glyphs.push_back(p);
      }
      // Must advance exactly as the measuring pass does, or lines would miss their aligned edges.
      pen += g.advance * s;
      if (k + 1 < line.size()) pen += kerning(line[k].cp, line[k + 1].cp) * s;
    }
  }
  return out;
}

}  // namespace rb
