#pragma once
// A glyph atlas rasterised on the CPU with stb_truetype from the system's
// DejaVu fonts, with metrics and string layout. Everything here works
// headless; drawing code uploads atlas() like any other texture (its pixels
// are white with the glyph coverage in alpha).
//
//   auto font = rb::Font::get("DejaVuSans-Bold", 48);
//   rb::TextLayout l = font->layout("PLAYER 1 WINS!", 48);
//   for (const rb::PlacedGlyph& g : l.glyphs) quad(g.min, g.max, g.uv_min, g.uv_max);
//
// Files are found as FontFiles.h says. A font that cannot be found falls
// back to DejaVuSans (one log line); if no
// font can be read at all, text lays out as empty boxes of the right advance.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace rb {

struct Glyph {
  uint32_t codepoint = 0;
  Vec2 uv_min{0}, uv_max{0};  // in the atlas, v down
  Vec2 offset{0};             // top-left of the bitmap from the pen, pixels, y down
  Vec2 size{0};               // bitmap size, pixels
  float advance = 0;          // pixels
};

struct PlacedGlyph {
  Vec2 min{0}, max{0};        // pixels, origin at the layout's top-left, y down
  Vec2 uv_min{0}, uv_max{0};
  uint32_t codepoint = 0;
  size_t byte_index = 0;      // where the glyph starts in the source text
  int line = 0;
};

enum class TextAlign { Left, Center, Right };

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  Vec2 size{0};               // width of the widest line, height of all lines
  std::vector<float> line_widths;
  float line_height = 0;
  float ascent = 0;           // baseline of the first line below the top
};

class Font {
 public:
  // Cached by (name, pixel height). `name` is a DejaVu face such as
  // "DejaVuSans", "DejaVuSans-Bold", "DejaVuSansMono", or a path to a .ttf.
  static std::shared_ptr<Font> get(const std::string& name, int pixel_height = 32);
  static void clear_cache();

  const std::string& name() const { return name_; }
  bool loaded() const { return loaded_; }  // false: the box fallback
  int pixel_height() const { return pixel_height_; }
  float ascent() const { return ascent_; }     // pixels at pixel_height, positive
  float descent() const { return descent_; }   // pixels, negative
  float line_gap() const { return line_gap_; }
  float line_height() const { return ascent_ - descent_ + line_gap_; }

  // Rasterises on first use; characters that do not fit in the atlas, or
  // that the font lacks, come back as the font's missing glyph.
  const Glyph& glyph(uint32_t codepoint);
  float kerning(uint32_t left, uint32_t right) const;  // pixels at pixel_height

  // Lays out UTF-8 text at `size` pixels (glyphs scale from the atlas size).
  // "\n" breaks lines; max_width > 0 also wraps at spaces. Bad UTF-8 bytes
  // read as U+FFFD.
  TextLayout layout(std::string_view text, float size, TextAlign align = TextAlign::Left,
                    float max_width = 0);
  Vec2 measure(std::string_view text, float size) { return layout(text, size).size; }

  const std::shared_ptr<Texture>& atlas() const { return atlas_; }

  Font(const std::string& name, int pixel_height);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

 private:
  bool open(const std::string& path);
  Glyph rasterise(uint32_t codepoint);
  std::string name_;
  int pixel_height_;
  bool loaded_ = false;
  float scale_ = 1, ascent_ = 0, descent_ = 0, line_gap_ = 0;
  std::vector<uint8_t> file_;
  struct Info;
  std::unique_ptr<Info> info_;
  std::shared_ptr<Texture> atlas_;
  int pen_x_ = 1, pen_y_ = 1, row_h_ = 0;
  std::unordered_map<uint32_t, Glyph> glyphs_;
};

// Decodes one UTF-8 character at `i`, advancing it; bad bytes give U+FFFD.
uint32_t next_utf8(std::string_view s, size_t& i);

}  // namespace rb
