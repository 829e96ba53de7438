#pragma once
// The players' stored colours ("p1_color", "p2_color": six hex digits, no
// "#"). A missing or unreadable value gives the player's default colour and
// one log line, and a colour is always opaque, so a damaged setting never
// leaves a tank invisible.
#include "platform/core/Colour.h"

namespace Complete {

// Player 1's colour for number 1, player 2's for any other number.
rb::Color stored_player_color(int player_number);
rb::Color default_player_color(int player_number);
}  // namespace Complete
