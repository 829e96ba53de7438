#pragma once
// Reads a stored whole-number setting that has a range. An absent value, or
// one outside [lo, hi], reads as `fallback`; a value out of range is said
// once in the log and left in the file as it is, so nothing stored is lost.
namespace stored_choice {

int read(const char* key, int lo, int hi, int fallback);

}  // namespace stored_choice
