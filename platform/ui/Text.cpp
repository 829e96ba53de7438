/*
 * Lays out a label's text once and turns it into glyph quads, or into sizes and bounds for callers
 * that fit things around it. Drawing and measuring go through one cached layout, which holds glyph
 * places in canvas units and a markup colour per glyph. Alignment, extra line spacing and the
 * final colours are applied afterwards, so changing those needs no new glyph colours.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/ui/Markup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiMesh.h"

namespace rb {

namespace {

// Glyph atlases come in a few pixel heights; a text uses the smallest one
// not much smaller than it appears, so it stays sharp without an atlas per
// size, and is never shrunk so far that thin strokes ("i", "l") fall
// between the texels.
int atlas_for(float pixels) {
  // 13 pixels still take the 12 atlas, 14 take 16, and sizes above about 70 take 96.
  for (int h : {12, 16, 24, 32, 48, 64})
    if (pixels <= static_cast<float>(h) * 1.1f) return h;
  return 96;
}

// Stands for "the text's own colour" in a markup run: no colour string
// parses to a negative value.
constexpr Color kBase{-1, -1, -1, -1};

}  // namespace

// There is one slot, so the returned reference shows other contents after a call with another size
// or width. Measuring unwrapped and drawing wrapped in turn lays the text out each time.
const Text::Cache& Text::laid_out(int atlas_size, float wrap_width) const {
  Cache& c = cache_;
  if (c.font && c.text == text && c.font_size == font_size && c.width == wrap_width && c.atlas == atlas_size &&
      c.style == font_style && c.rich == rich_text && c.line_spacing == line_spacing)
    return c;
  c.text = text;
  c.font_size = font_size;
  c.width = wrap_width;
  c.atlas = atlas_size;
  c.style = font_style;
  c.rich = rich_text;
  c.line_spacing = line_spacing;
  c.font = Font::get(font_style == FontStyle::Bold ? "DejaVuSans-Bold" : "DejaVuSans", atlas_size);
  std::vector<TextRun> runs;
  if (rich_text) runs = parse_markup(text, kBase);
  else if (!text.empty()) runs.push_back({text, kBase});
  std::string plain;
  std::vector<size_t> starts;
  for (const TextRun& r : runs) {
    starts.push_back(plain.size());
    plain += r.text;
  }
  c.layout = c.font->layout(plain, font_size, TextAlign::Left, wrap_width);
  c.glyph_colors.clear();
  for (const PlacedGlyph& g : c.layout.glyphs) {
    // The last run starting at or before the glyph's byte. With starts 0 and 2, byte 2 gives
    // upper_bound 2, so run 1; of runs sharing a start, the last wins, which passes over empty
    // ones.
    const size_t run = static_cast<size_t>(std::upper_bound(starts.begin(), starts.end(), g.byte_index) - starts.begin()) - 1;
    const Color& rc = runs[run].color;
    c.glyph_colors.push_back(rc == kBase ? std::nullopt : std::optional<Color>(rc));
  }
  return c;
}

std::string Text::shown_text() const { return rich_text ? strip_markup(text) : text; }

Vec2 Text::preferred_size() const {
  const Cache& c = laid_out(atlas_for(font_size), 0);
  const size_t lines = c.layout.line_widths.size();
  // The layout already counts one line height per line, so only the surplus is added: spacing 1.5,
  // height 30 and three lines give 30 more.
  const float extra = lines > 1 ? (line_spacing - 1) * c.layout.line_height * static_cast<float>(lines - 1) : 0;
  return {c.layout.size.x, c.layout.size.y + extra};
}

UiRect Text::text_bounds() const {
  const RectTransform* rt = rect_transform();
  if (!rt || text.empty() || !(font_size > 0)) return {};
  const UiRect r = rt->rect();
  const Cache& c = laid_out(atlas_for(font_size), wrap ? r.width : 0);
  const TextLayout& l = c.layout;
  if (l.glyphs.empty()) return {};
  // Relies on TextAnchor's row-by-row order: LowerCenter is 7, so column 1, row 2.
  const int col = static_cast<int>(alignment) % 3;
  const int row = static_cast<int>(alignment) / 3;
  const size_t lines = l.line_widths.size();
  const float block = l.size.y + (lines > 1 ? l.line_height * (line_spacing - 1) * static_cast<float>(lines - 1) : 0);
  // With y up, a block of 40 centred in a height of 100 from 0 has its top at 70.
  const float top = row == 0 ? r.y + r.height : row == 1 ? r.y + (r.height + block) * 0.5f : r.y + block;
  const float w = l.size.x;
  const float left = r.x + (col == 0 ? 0 : col == 1 ? (r.width - w) * 0.5f : r.width - w);
  return {left, top - block, w, block};
}

void Text::populate(UiMeshBuilder& out, const Affine2& m, float alpha) const {
  const RectTransform* rt = rect_transform();
  if (!rt || text.empty() || !(font_size > 0)) return;
  const UiRect r = rt->rect();
  const Canvas* canvas = rt->canvas();
  const bool world = canvas && canvas->render_mode == CanvasRenderMode::WorldSpace;
  // The determinant scales area, so its root scales length: size 28 at scale 2 gives 56 pixels and
  // the 64 atlas.
  const float pixels = font_size * std::sqrt(std::fabs(m.determinant()));
  // A world canvas is projected only after this, so its size on screen is unknown here and the
  // atlas is fixed.
  const Cache& c = laid_out(world ? 48 : atlas_for(pixels), wrap ? r.width : 0);
  const TextLayout& l = c.layout;
  if (l.glyphs.empty()) return;

  const int col = static_cast<int>(alignment) % 3;  // left, centre, right
  const int row = static_cast<int>(alignment) / 3;  // upper, middle, lower
  const size_t lines = l.line_widths.size();
  const float step = l.line_height * (line_spacing - 1);
  const float block = l.size.y + (lines > 1 ? step * static_cast<float>(lines - 1) : 0);
  const float top = row == 0 ? r.y + r.height : row == 1 ? r.y + (r.height + block) * 0.5f : r.y + block;
  const Color base = drawn_color(alpha);
  const std::shared_ptr<Texture>& atlas = c.font->atlas();

  auto emit = [&](Vec2 offset, const Color* fixed) {
    for (size_t i = 0; i < l.glyphs.size(); ++i) {
      const PlacedGlyph& g = l.glyphs[i];
      const float lw = l.line_widths[static_cast<size_t>(g.line)];
      const float left = r.x + (col == 0 ? 0 : col == 1 ? (r.width - lw) * 0.5f : r.width - lw);
      const float dy = step * static_cast<float>(g.line);
      // Layout space runs down from the top; ours runs up.
      const float x0 = left + g.min.x + offset.x, x1 = left + g.max.x + offset.x;
      const float y0 = top - g.max.y - dy + offset.y, y1 = top - g.min.y - dy + offset.y;
      Color colour = base;
      if (fixed) {
        colour = *fixed;
        colour.a *= base.a;  // the shadow fades with its text
      } else if (c.glyph_colors[i]) {
        const Color& t = *c.glyph_colors[i];
        // Markup replaces the text's own colour but still takes the state tint and the fade.
        colour = {t.r * state_tint.r, t.g * state_tint.g, t.b * state_tint.b, t.a * base.a};
      }
      out.quad(m.apply({x0, y0}), m.apply({x1, y0}), m.apply({x1, y1}), m.apply({x0, y1}),
               {g.uv_min.x, g.uv_min.y, g.uv_max.x, g.uv_max.y}, colour, atlas);
    }
  };
  // The whole shadow goes first, so no glyph's shadow covers its neighbour.
  if (shadow_color.a > 0) emit(shadow_offset, &shadow_color);
  emit(Vec2(0), nullptr);
}

}  // namespace rb
