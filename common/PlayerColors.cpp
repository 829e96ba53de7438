/*
 * Settles each player's colour from three sources in turn: one fixed for the match, the stored
 * setting, then a built-in default. The fixed pair is shared state that lasts until
 * set_match_colors is called again. distinct_match_colors only computes a pair and leaves that
 * state alone.
 */
#include "common/PlayerColors.h"

#include <string>

#include "common/GameNames.h"
#include "platform/core/Log.h"
#include "platform/store/Store.h"

namespace Complete {

rb::Color default_player_color(int player_number) {
  return player_number == 1 ? rb::Color(0.16f, 0.45f, 0.95f, 1) : rb::Color(0.92f, 0.22f, 0.2f, 1);
}

namespace {
std::optional<rb::Color> g_match[2];

// Compares the RGB hex text, so a difference in alpha alone still counts as the same colour.
bool same(const rb::Color& a, const rb::Color& b) {
  return rb::to_html_rgb(a) == rb::to_html_rgb(b);
}
}  // namespace

void set_match_colors(std::optional<rb::Color> p1, std::optional<rb::Color> p2) {
  g_match[0] = p1;
  g_match[1] = p2;
}

std::pair<rb::Color, rb::Color> distinct_match_colors(rb::Color p1, rb::Color p2) {
  if (!same(p1, p2)) return {p1, p2};
  const rb::Color other = default_player_color(2);
  // Two greens become green and red; two default reds become red and blue.
  return {p1, same(p1, other) ? default_player_color(1) : other};
}

rb::Color stored_player_color(int player_number) {
  if (const auto& fixed = g_match[player_number == 1 ? 0 : 1]) return *fixed;
  const std::string key = player_number == 1 ? store_keys::kP1Color : store_keys::kP2Color;
  const std::string value = rb::Store::get_string(key);
  if (auto c = rb::parse_html_color("#" + value)) {
    // Eight or four digits carry an alpha; a see-through player colour would
    // hide the tank and its score, so the colour is taken opaque.
    if (c->a < 1) {
      rb::log::warn("stored ", key, " \"", value, "\" is not opaque; using its colour without transparency");
      c->a = 1;
    }
    return *c;
  }
  // An empty value takes the default without a warning.
  if (!value.empty()) rb::log::warn("stored ", key, " \"", value, "\" is not a colour; using the default");
  return default_player_color(player_number);
}

}  // namespace Complete
