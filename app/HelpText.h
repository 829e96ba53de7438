#pragma once
// The end of --help: the scenes a run can start in, the environment
// variables the program reads, the keys, and the settings folder in use
// (no newline after that last line).
#include <string>
#include <vector>

namespace rebound {

std::string help_footer(const std::vector<std::string>& scene_names, const std::string& settings_folder);

}  // namespace rebound
