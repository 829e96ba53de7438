#pragma once
// Runs the built `rebound-tanks` program and captures what it prints.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace rbtest {

struct ProgramResult {
  int status = -1;
  std::string out, err;
};

inline std::string program_path() {
#ifdef REBOUND_PROGRAM
  return REBOUND_PROGRAM;
#else
  return "rebound-tanks";
#endif
}

inline std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// `args` is split by the shell; tests pass only their own fixed strings.
// `env` ("NAME=value ...") is set for the program alone. The settings live
// in a fresh folder removed afterwards, or in `keep_store` when given, which
// is left for the next run.
inline ProgramResult run_program(const std::string& args, const std::string& env_vars = "",
                                 const std::filesystem::path& keep_store = {}) {
  static int counter = 0;
  const auto dir = std::filesystem::temp_directory_path();
  const std::string tag = std::to_string(::getpid()) + "-" + std::to_string(counter++);
  const auto out = dir / ("rebound-out-" + tag), err = dir / ("rebound-err-" + tag);
  const auto store = keep_store.empty() ? dir / ("rebound-store-" + tag) : keep_store;
  // A windowed run loads the system's graphics and desktop libraries, which
  // keep a few bytes to the end of the process; leak checks stay on for
  // headless runs, where every allocation is ours.
  const bool windowed = args.find("--headless") == std::string::npos;
  const std::string env = (windowed ? "ASAN_OPTIONS=detect_leaks=0 " : "") + env_vars + " ";
  const std::string cmd = env + program_path() + " --store " + store.string() + " " + args + " >" + out.string() +
                          " 2>" + err.string() + " </dev/null";
  ProgramResult r;
  const int raw = std::system(cmd.c_str());
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = slurp(out);
  r.err = slurp(err);
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  if (keep_store.empty()) std::filesystem::remove_all(store);
  return r;
}

inline std::vector<nlohmann::json> json_lines(const std::string& text) {
  std::vector<nlohmann::json> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line))
    if (!line.empty()) out.push_back(nlohmann::json::parse(line, nullptr, false));
  return out;
}

}  // namespace rbtest
