#pragma once
// The fingerprint of a running match: two runs with the same seed and the
// same inputs give the same value at every tick, whatever machine or display
// they run on. It folds every physics body's placement and velocity, each
// tank's health, magazine, weapon, charge and effect timers, every shell and
// pickup, the game time and where the random numbers stand.
#include <cstdint>

namespace Complete {

uint64_t match_digest();

}  // namespace Complete
