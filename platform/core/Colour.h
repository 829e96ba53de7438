#pragma once
// RGBA colours and the HTML colour strings the stored settings use.
#include <optional>
#include <string>
#include <string_view>

namespace rb {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  bool operator==(const Color&) const = default;

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color grey() { return {0.5f, 0.5f, 0.5f, 1}; }
};

Color color_lerp(const Color& a, const Color& b, float t);  // t clamped to [0, 1]

// "#RGB", "#RRGGBB", "#RRGGBBAA" and common colour names ("red", "white", ...).
// Anything else gives nothing.
std::optional<Color> parse_html_color(std::string_view text);
// Six upper-case hex digits, no "#".
std::string to_html_rgb(const Color& c);
// Eight upper-case hex digits, no "#".
std::string to_html_rgba(const Color& c);

}  // namespace rb
