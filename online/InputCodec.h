#pragma once
// One player's input for one tick as it travels between the two sides of an
// online duel: the stick's two floats by their bits (so both sides use the
// very same numbers), then one byte of buttons and commands. Nine bytes.
#include <cstdint>
#include <optional>
#include <vector>

#include "common/MatchInput.h"

namespace online {

struct WireInput {
  Complete::PlayerInput player;
  bool pause = false;  // this player asked for the pause this tick
  bool restart = false, leave = false;  // ... to play the match again, to go to the menu
};

std::vector<uint8_t> encode_input(const WireInput& in);
// None when the bytes are no input: wrong length, unknown buttons, or a
// stick value that is not a finite number from -1 to 1.
std::optional<WireInput> decode_input(const std::vector<uint8_t>& bytes);

}  // namespace online
