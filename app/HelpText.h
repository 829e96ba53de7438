#pragma once
// How --help reads: the options with a plain word for their value (no
// parser notes on types and checks: the description says what fits), then
// the scenes a run can start in, the keys, the environment variables the
// program reads, its files, and the settings and cache folders in use (no
// newline after that last line). The manual page is made from it.
#include <CLI/CLI.hpp>
#include <memory>
#include <string>
#include <vector>

namespace rebound {

std::shared_ptr<CLI::Formatter> plain_help_formatter();

std::string help_footer(const std::vector<std::string>& scene_names, const std::string& settings_folder,
                        const std::string& cache_folder);

}  // namespace rebound
