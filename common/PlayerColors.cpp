#include "common/PlayerColors.h"

#include <string>

#include "common/GameNames.h"
#include "platform/core/Log.h"
#include "platform/store/Store.h"

namespace Complete {

rb::Color default_player_color(int player_number) {
  return player_number == 1 ? rb::Color(0.16f, 0.45f, 0.95f, 1) : rb::Color(0.92f, 0.22f, 0.2f, 1);
}

rb::Color stored_player_color(int player_number) {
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
  if (!value.empty()) rb::log::warn("stored ", key, " \"", value, "\" is not a colour; using the default");
  return default_player_color(player_number);
}

}  // namespace Complete
