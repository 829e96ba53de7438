#pragma once
// A label: UTF-8 text in a font at a size in canvas units, aligned in its
// rectangle, wrapped at word breaks when wrapping is on; with rich text on,
// the colour markup of Markup.h applies. A missing font falls back to the
// default one (with one log line from the font loader).
#include <string>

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
};

}  // namespace rb
