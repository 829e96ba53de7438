/*
 * Blends colours and converts them to and from HTML colour text. Parsing takes either a # with hex
 * digits or a colour name, and gives nothing for text it cannot read. Writing clamps and rounds
 * each channel to a byte and leaves out the #, so the result needs one put in front before the
 * parser will take it back.
 */
#include "platform/core/Colour.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace rb {

Color color_lerp(const Color& a, const Color& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct Named {
  const char* name;
  Color color;
};

// Names are in lower case because the parser lowers its input before comparing. "green" is
// half-bright here, unlike Color::green(), which equals "lime".
constexpr Named kNames[] = {
    {"red", {1, 0, 0, 1}},          {"cyan", {0, 1, 1, 1}},
    {"blue", {0, 0, 1, 1}},         {"darkblue", {0, 0, 160 / 255.f, 1}},
    {"lightblue", {173 / 255.f, 216 / 255.f, 230 / 255.f, 1}},
    {"purple", {128 / 255.f, 0, 128 / 255.f, 1}},
    {"yellow", {1, 1, 0, 1}},       {"lime", {0, 1, 0, 1}},
    {"fuchsia", {1, 0, 1, 1}},      {"magenta", {1, 0, 1, 1}},
    {"white", {1, 1, 1, 1}},        {"silver", {192 / 255.f, 192 / 255.f, 192 / 255.f, 1}},
    {"grey", {128 / 255.f, 128 / 255.f, 128 / 255.f, 1}},
    {"gray", {128 / 255.f, 128 / 255.f, 128 / 255.f, 1}},
    {"black", {0, 0, 0, 1}},        {"orange", {1, 165 / 255.f, 0, 1}},
    {"brown", {165 / 255.f, 42 / 255.f, 42 / 255.f, 1}},
    {"maroon", {128 / 255.f, 0, 0, 1}},
    {"green", {0, 128 / 255.f, 0, 1}},
    {"olive", {128 / 255.f, 128 / 255.f, 0, 1}},
    {"navy", {0, 0, 128 / 255.f, 1}},
    {"teal", {0, 128 / 255.f, 128 / 255.f, 1}},
    {"aqua", {0, 1, 1, 1}},
    {"transparent", {0, 0, 0, 0}},
};

}  // namespace

std::optional<Color> parse_html_color(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text[0] == '#') {
    std::string_view hex = text.substr(1);
    // Digits are checked first, so the -1 of hex_digit never reaches the sums below.
    for (char c : hex)
      if (hex_digit(c) < 0) return std::nullopt;
    auto pair = [&](size_t i) { return (hex_digit(hex[i]) * 16 + hex_digit(hex[i + 1])) / 255.0f; };
    // Times 17 repeats the digit: 8 becomes 136, the same as the pair 88, and F becomes 255.
    auto single = [&](size_t i) { return hex_digit(hex[i]) * 17 / 255.0f; };
    switch (hex.size()) {
      case 3: return Color(single(0), single(1), single(2), 1);
      case 4: return Color(single(0), single(1), single(2), single(3));
      case 6: return Color(pair(0), pair(2), pair(4), 1);
      case 8: return Color(pair(0), pair(2), pair(4), pair(6));
      default: return std::nullopt;
    }
  }
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const auto& n : kNames)
    if (lower == n.name) return n.color;
  return std::nullopt;
}

// Rounds to the nearest byte: 0.5 gives 127.5, then 128, written as 80.
static int to_byte(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

std::string to_html_rgb(const Color& c) {
  // Six digits and the terminator take 7 characters; the clamp in to_byte holds each channel to
  // two digits.
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", to_byte(c.r), to_byte(c.g), to_byte(c.b));
  return buf;
}

std::string to_html_rgba(const Color& c) {
  char buf[10];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a));
  return buf;
}

}  // namespace rb
