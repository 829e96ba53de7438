/*
 * Builds the text that closes --help as one string. The scene names come first, wrapped to the
 * line width, then a fixed block on environment and keys, then the settings folder. An empty scene
 * list drops its whole section, heading included, and an empty folder is replaced by a note that
 * settings will not be kept.
 */
#include "app/HelpText.h"

namespace rebound {

namespace {

// Names separated by spaces, wrapped under an indent.
std::string wrapped(const std::vector<std::string>& words, size_t indent, size_t width) {
  std::string out, line;
  for (const std::string& w : words) {
    // The 1 is the space before the next word. With indent 2 and width 78 a line holds up to 76
    // characters of names. A name longer than that is never cut: the empty-line test lets it stand
    // on a line of its own.
    if (!line.empty() && indent + line.size() + 1 + w.size() > width) {
      out += std::string(indent, ' ') + line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + w;
  }
  // The last line is still unwritten when the words run out; with no words nothing is added.
  if (!line.empty()) out += std::string(indent, ' ') + line + "\n";
  return out;
}

}  // namespace

std::string help_footer(const std::vector<std::string>& scenes, const std::string& settings_folder) {
  std::string s;
  if (!scenes.empty()) {
    s += "Scenes (for --scene):\n";
    s += wrapped(scenes, 2, 78);
    s += "\n";
  }
  s +=
      "Environment:\n"
      "  REBOUND_DATA_DIR  folder of the game's data (levels/, fonts/), instead of\n"
      "                    the one installed with the program\n"
      "  XDG_CONFIG_HOME   base of the settings folder, when an absolute path\n"
      "  REBOUND_VIEW      THEME,day|night for the View scenes (forest, ice, dust)\n"
      "  LP_NUM_THREADS    drawing threads of a software OpenGL driver\n"
      "  REBOUND_DPI       pixels per inch to take the display for, instead of what\n"
      "                    it reports (touch controls are sized by it)\n"
      "\n"
      "Keys:\n"
      "  W A S D           player 1 drives (the keys in those places on any layout)\n"
      "  arrow keys        player 2 drives\n"
      "  Q, Space          player 1 and player 2 fire (changed in SETTINGS)\n"
      "  gamepads          the first for player 1, the second for player 2: left\n"
      "                    stick drives, A or the right shoulder fires, Start pauses\n"
      "  Escape or P       pause\n"
      "  arrows, Tab, Return, Escape  move through the menus, press, go back\n"
      "  F11               full screen\n"
      "\n"
      "Settings folder: " +
      (settings_folder.empty() ? std::string("none (no home folder); settings last only while the game runs")
                               : settings_folder);
  return s;
}

}  // namespace rebound
