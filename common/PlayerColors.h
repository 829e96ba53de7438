#pragma once
// The players' stored colours ("p1_color", "p2_color": six hex digits, no
// "#"). A missing or unreadable value gives the player's default colour and
// one log line, and a colour is always opaque, so a damaged setting never
// leaves a tank invisible.
#include <optional>
#include <utility>

#include "platform/core/Colour.h"

namespace Complete {

// Player 1's colour for number 1, player 2's for any other number.
rb::Color stored_player_color(int player_number);
rb::Color default_player_color(int player_number);

// An online duel: each tank in the colour its own player chose on its own
// device, instead of this device's stored ones; none goes back to those.
void set_match_colors(std::optional<rb::Color> p1, std::optional<rb::Color> p2);
// The colours two players chose, as the match shows them: when both chose
// the same, player 2 takes its default colour (player 1's, should that be
// the one they share), the rule a shared device asks people to follow.
std::pair<rb::Color, rb::Color> distinct_match_colors(rb::Color p1, rb::Color p2);
}  // namespace Complete
