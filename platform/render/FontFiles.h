#pragma once
// Where the file of a font face is. A face is a name such as "DejaVuSans" or
// "DejaVuSans-Bold" (family, then style after the dash), or a path to a font
// file. Files are tried in this order:
//   1. the system's own copy of that family, found through fontconfig;
//   2. the copy the game carries in its data folder (fonts/NAME.ttf);
//   3. the face fontconfig offers in its place (another family), so text
//      still shows on a system with neither.
#include <string>
#include <vector>

namespace rb::fonts {

// What the system's font lookup answers for a face: the file of that very
// family, and the file of what it would substitute (either may be empty).
struct SystemMatch {
  std::string same_family;
  std::string substitute;
};
SystemMatch find_system_font(const std::string& face);

// The files to try for `face`, best first, without duplicates.
std::vector<std::string> font_files(const std::string& face);

// "DejaVuSans-Bold" -> family "DejaVu Sans", bold; other names keep their
// family as written.
struct FaceName {
  std::string family;
  bool bold = false;
};
FaceName parse_face(const std::string& face);

}  // namespace rb::fonts
