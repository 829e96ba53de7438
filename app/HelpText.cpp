/*
 * Supplies the two parts of the --help text that CLI11 does not make in this form: a formatter
 * that labels each option's value, and a footer built as one string. The footer takes the scene
 * names and both folders from its caller and looks nothing up itself. Only the scene list is
 * wrapped by code; the other sections are literal text with their line breaks written in.
 */
#include "app/HelpText.h"

namespace rebound {

namespace {

// Names separated by spaces, wrapped under an indent.
std::string wrapped(const std::vector<std::string>& words, size_t indent, size_t width) {
  // Fills lines greedily: `line` holds the words gathered so far, without the indent, and is
  // written out when the next word would not fit. An empty list gives an empty string.
  std::string out, line;
  for (const std::string& w : words) {
    // The width counts the indent and the joining space. With indent 2 and width 78, a line of 70
    // characters takes a word of 5 (2+70+1+5 = 78), but one of 6 starts a new line. A word too
    // long for any line is not split and runs past the width.
    if (!line.empty() && indent + line.size() + 1 + w.size() > width) {
      out += std::string(indent, ' ') + line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + w;
  }
  // The loop writes a line only when another word pushes it out, so the last one is still pending
  // here.
  if (!line.empty()) out += std::string(indent, ' ') + line + "\n";
  return out;
}

// An option's value shown by its own word (option_text), or VALUE.
class PlainFormatter : public CLI::Formatter {
 public:
  // Replaces CLI11's own text for this column, which would add types and defaults. The leading
  // space parts the value from the option's name.
  std::string make_option_opts(const CLI::Option* opt) const override {
    if (!opt->get_option_text().empty()) return " " + opt->get_option_text();
    return opt->get_expected_max() != 0 ? " VALUE" : "";  // a flag takes none
  }
};

std::string folder_or_none(const std::string& folder, const char* none) { return folder.empty() ? none : folder; }

}  // namespace

std::shared_ptr<CLI::Formatter> plain_help_formatter() { return std::make_shared<PlainFormatter>(); }

std::string help_footer(const std::vector<std::string>& scenes, const std::string& settings_folder,
                        const std::string& cache_folder) {
  std::string s;
  if (!scenes.empty()) {
    s += "Scenes (for --scene):\n";
    s += wrapped(scenes, 2, 78);
    // The wrapped list already ends in a newline, so this one leaves a blank line before the keys.
    s += "\n";
  }
  // The adjacent literals join into one before any + applies, so the first + needs the std::string
  // that folder_or_none returns.
  s +=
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
      "Environment:\n"
      "  REBOUND_DATA_DIR  folder of the game's data (levels/, fonts/), instead of\n"
      "                    the one installed with the program\n"
      "  XDG_CONFIG_HOME   base of the settings folder, when an absolute path\n"
      "  XDG_CACHE_HOME    base of the cache folder, when an absolute path\n"
      "  DISPLAY, WAYLAND_DISPLAY\n"
      "                    the display the window opens on; with neither, the game\n"
      "                    says so and exits (--headless needs none)\n"
      "  REBOUND_VIEW      THEME,day|night for the View scenes (forest, ice, dust)\n"
      "  LP_NUM_THREADS    drawing threads of a software OpenGL driver\n"
      "  REBOUND_DPI       pixels per inch to take the display for, instead of what\n"
      "                    it reports (touch controls are sized by it)\n"
      "\n"
      "Files:\n"
      "  ~/.config/rebound-tanks/settings.json\n"
      "                    the stored settings, in $XDG_CONFIG_HOME/rebound-tanks\n"
      "                    when that is set, or in the folder --store names; a\n"
      "                    damaged file is kept aside as settings.json.damaged\n"
      "  ~/.config/rebound-tanks/replays/\n"
      "                    recorded matches, beside the settings\n"
      "  ~/.cache/rebound-tanks/\n"
      "                    baked navigation meshes of the arenas played, in\n"
      "                    $XDG_CACHE_HOME/rebound-tanks when that is set; safe to\n"
      "                    delete at any time\n"
      "\n"
      "Settings folder: " +
      folder_or_none(settings_folder, "none (no home folder); settings last only while the game runs") +
      "\n\nCache folder: " + folder_or_none(cache_folder, "none (no home folder); arenas are baked at every start");
  return s;
}

}  // namespace rebound
