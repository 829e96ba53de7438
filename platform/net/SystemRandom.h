#pragma once
// Bytes from the operating system's random source, for room codes and tokens.
#include <cstddef>
#include <cstdint>

namespace rb::net {

// Aborts the program when the source cannot be read: a code or token made
// from anything weaker would be guessable.
void system_random(uint8_t* out, size_t size);

}  // namespace rb::net
