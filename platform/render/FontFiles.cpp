/*
 * Splits face names into family and style, and gathers the candidate files for a face in order of
 * preference. The system is asked once, and its two answers go either side of the game's own copy.
 */
#include "platform/render/FontFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/core/DataDir.h"

namespace rb::fonts {

FaceName parse_face(const std::string& face) {
  FaceName f;
  const size_t dash = face.find('-');
  std::string family = face.substr(0, dash);
  const std::string style = dash == std::string::npos ? "" : face.substr(dash + 1);
  f.bold = style.find("Bold") != std::string::npos;
  // The DejaVu file names drop the spaces of their family names.
  static const std::pair<const char*, const char*> kFamilies[] = {
      {"DejaVuSansMono", "DejaVu Sans Mono"}, {"DejaVuSans", "DejaVu Sans"}, {"DejaVuSerif", "DejaVu Serif"}};
  // Compares whole names, so "DejaVuSansMono" is not taken for "DejaVuSans".
  for (const auto& [file, name] : kFamilies)
    if (family == file) family = name;
  f.family = family;
  return f;
}

std::vector<std::string> font_files(const std::string& face) {
  const bool is_path = face.find('/') != std::string::npos ||
                       (face.size() > 4 && (face.substr(face.size() - 4) == ".ttf" || face.substr(face.size() - 4) == ".otf"));
  // A path is returned without checking that it exists; that shows when the file is opened.
  if (is_path) return {face};
  std::vector<std::string> out;
  auto add = [&](const std::string& path) {
    // Drops empty answers and a substitute equal to an earlier entry.
    if (!path.empty() && std::find(out.begin(), out.end(), path) == out.end()) out.push_back(path);
  };
  const SystemMatch sys = find_system_font(face);
  add(sys.same_family);
  if (const std::string& data = rb::data::dir(); !data.empty()) {
    const auto shipped = std::filesystem::path(data) / "fonts" / (face + ".ttf");
    std::error_code ec;
    // With an error_code, a path that cannot be examined gives false instead of throwing.
    if (std::filesystem::is_regular_file(shipped, ec)) add(shipped.string());
  }
  add(sys.substitute);
  return out;
}

}  // namespace rb::fonts
