#pragma once
// The inline colour markup of interface texts: "<color=#RRGGBB>red</color>"
// (also "#RGB", "#RRGGBBAA" and colour names; tags nest). A text whose tags
// do not balance or whose colour does not parse shows as written.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Colour.h"

namespace rb {

struct TextRun {
  std::string text;  // UTF-8
  Color color;
};

// Runs of `base`-coloured and tagged text; the raw text as one run when the
// markup is malformed.
std::vector<TextRun> parse_markup(std::string_view text, const Color& base);
// The text without its tags (or as written when malformed).
std::string strip_markup(std::string_view text);

}  // namespace rb
