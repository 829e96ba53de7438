#pragma once
// A label: UTF-8 text in a font at a size in canvas units, aligned in its
// rectangle, wrapped at word breaks when wrapping is on; with rich text on,
// the colour markup of Markup.h applies. A missing font falls back to the
// default one (with one log line from the font loader).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Font.h"
#include "platform/ui/Graphic.h"

namespace rb {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

enum class FontStyle { Normal, Bold };

class Text : public Graphic {
 public:
  Text() { raycast_target = false; }

  std::string text;
  float font_size = 28;
  FontStyle font_style = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool rich_text = true;
  bool wrap = true;
  float line_spacing = 1;
  // Shadow for readability over the arena; clear() draws none.
  Color shadow_color = Color::clear();
  Vec2 shadow_offset{2, -2};

  void populate(UiMeshBuilder& out, const Affine2& to_screen, float alpha) const override;
  // The laid-out text's size in canvas units (for fitting panels).
  Vec2 preferred_size() const;
  // Where the laid-out text sits in the element's own space, wrapped and
  // aligned as drawn: the box of its lines, which may run past the
  // rectangle (a word longer than the width, wrapping off). Empty when
  // there is nothing to show.
  UiRect text_bounds() const;
  // The text as shown, without markup (or as written when malformed).
  std::string shown_text() const;

 private:
  // The last layout, kept while nothing that shapes it changes, so a static
  // interface lays out its texts once.
  struct Cache {
    std::string text;
    float font_size = 0, width = -1, line_spacing = 1;
    int atlas = 0;
    FontStyle style = FontStyle::Normal;
    bool rich = true;
    std::shared_ptr<Font> font;
    TextLayout layout;
    std::vector<std::optional<Color>> glyph_colors;  // markup colour per glyph
  };
  const Cache& laid_out(int atlas_size, float wrap_width) const;
  mutable Cache cache_;
};

}  // namespace rb
