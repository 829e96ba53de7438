#pragma once
// A file written aside and renamed over its target, so a reader never sees
// half of it: the temporary beside `path` gets a fresh name
// ("<path>.<unique>.tmp"), is created exclusively and never through a link,
// so nothing planted there is written through and two copies of the game
// writing at once never share one.
#include <string>

namespace rb {

inline constexpr const char* kTemporarySuffix = ".tmp";

// An open descriptor for writing (its name in `tmp`), or -1 with errno set.
int create_temporary(const std::string& path, std::string& tmp);

}  // namespace rb
