#pragma once
// Each player's four drive keys (up, down, left, right), stored by their
// place on the keyboard like the defaults W A S D and the arrows: the
// stored name is the key at that place on a US keyboard. An absent name
// reads as the default; one that is no key reads as the default with one
// log line, and stays stored.
#include <array>
#include <string>

#include "platform/input/KeyCode.h"

namespace drive_keys {

enum Direction { kUp, kDown, kLeft, kRight };
using Set = std::array<rb::KeyCode, 4>;

Set defaults(int player);  // player 1 or 2
Set stored(int player);
// A typed key name, in any case ("w", "uparrow"); None when it names no key.
rb::KeyCode parse(const std::string& typed);
// Why `key` cannot drive `player` in `direction` given both players' keys
// and the fire keys; empty when it can.
std::string refusal(int player, Direction direction, rb::KeyCode key, const Set (&sets)[2]);
void store(int player, Direction direction, rb::KeyCode key);

}  // namespace drive_keys
