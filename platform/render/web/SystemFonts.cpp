// The browser has no font service: the page packs the faces the game uses
// into its data file at the system path the desktop build would find.
#include "platform/render/FontFiles.h"

namespace rb::fonts {

SystemMatch find_system_font(const std::string& face) {
  SystemMatch m;
  m.same_family = "/usr/share/fonts/truetype/dejavu/" + face + ".ttf";
  return m;
}

}  // namespace rb::fonts
