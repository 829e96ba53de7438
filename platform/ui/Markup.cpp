/*
 * Splits a text into coloured runs in one pass, with a stack of colours whose bottom entry is the
 * base. If the parse fails, the runs gathered so far are dropped and the raw text becomes a single
 * base-coloured run. Stripping joins the same runs, so both functions agree on what counts as a
 * tag.
 */
#include "platform/ui/Markup.h"

namespace rb {

namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

// False when the tags do not balance or a colour does not parse.
bool parse(std::string_view text, const Color& base, std::vector<TextRun>& out) {
  std::vector<Color> stack{base};
  std::string current;
  auto flush = [&] {
    // Runs end only at tags, in the colour on top of the stack, so flush must come before each
    // push or pop. Empty stretches add no run.
    if (!current.empty()) out.push_back({std::move(current), stack.back()});
    current.clear();
  };
  size_t i = 0;
  while (i < text.size()) {
    if (text.compare(i, kOpen.size(), kOpen) == 0) {
      const size_t end = text.find('>', i + kOpen.size());
      if (end == std::string_view::npos) return false;
      std::string_view value = text.substr(i + kOpen.size(), end - i - kOpen.size());
      if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
      auto c = parse_html_color(value);
      if (!c) return false;
      flush();
      stack.push_back(*c);
      i = end + 1;
    } else if (text.compare(i, kClose.size(), kClose) == 0) {
      // The base colour must stay on the stack, so a closing tag without an opener fails here.
      if (stack.size() < 2) return false;
      flush();
      stack.pop_back();
      i += kClose.size();
    } else {
      current += text[i++];
    }
  }
  if (stack.size() != 1) return false;
  flush();
  return true;
}

}  // namespace

std::vector<TextRun> parse_markup(std::string_view text, const Color& base) {
  std::vector<TextRun> runs;
  if (text.find('<') == std::string_view::npos || !parse(text, base, runs)) {
    runs.clear();
    if (!text.empty()) runs.push_back({std::string(text), base});
  }
  return runs;
}

std::string strip_markup(std::string_view text) {
  std::string out;
  for (auto& r : parse_markup(text, Color::white())) out += r.text;
  return out;
}

}  // namespace rb
