#pragma once
// Where the game's data (arena files, the fonts it carries) is read from.
// The first of these that holds a `levels` folder wins:
//   1. the REBOUND_DATA_DIR environment variable;
//   2. a build folder's source tree, named by the note the build leaves
//      beside its programs (an installed program has no such note);
//   3. the folder the program was built to be installed with;
//   4. ../share/rebound-tanks beside the program, for a tree moved elsewhere.
// None found: one error line naming every place tried.
#include <string>
#include <vector>

namespace rb::data {

// The note a build folder keeps beside its programs: one line, the absolute
// path of the source tree's data.
inline constexpr const char* kBuildNote = "rebound-tanks-data-dir";

struct Places {
  std::string environment;  // REBOUND_DATA_DIR, empty when unset
  std::string program;      // the running program's path, empty when unknown
  std::string installed;    // the data folder of the install it was built for
};

struct Found {
  std::string dir;                 // empty: none holds arenas
  std::string from;                // which place it came from, for messages
  std::vector<std::string> tried;  // "place: folder", in the order looked at
  std::vector<std::string> warnings;
};

// The search itself, for any set of places (tests give their own).
Found find(const Places& places);

// This process's data folder, found once (messages logged then); empty when
// there is none.
const std::string& dir();
// The places `dir` looks at, for --help.
Places this_program();
// Forget the folder found, so the next `dir` looks again (tests).
void forget();

}  // namespace rb::data
