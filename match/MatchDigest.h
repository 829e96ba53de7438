#pragma once
// The fingerprint of a running match: two runs with the same seed and the
// same inputs give the same value at every tick, whatever machine or display
// they run on. It folds every physics body's placement and velocity, each
// tank's health, magazine, weapon, charge and effect timers, every shell and
// pickup, the game time and where the random numbers stand.
#include <cstdint>

namespace rb {
class Digest;
}

namespace Complete {

uint64_t match_digest();

// Pickups that live above the match (the single player's hearts) are folded
// in by a part their own folder gives; parts are folded last, in the order
// they were added. Added once, when the game's content is registered.
using DigestPart = void (*)(rb::Digest&);
void add_digest_part(DigestPart part);

}  // namespace Complete
