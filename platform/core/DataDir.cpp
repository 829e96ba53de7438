/*
 * Picks the folder that game data is read from and remembers it. dir gathers the candidate places
 * with this_program, hands them to find, and logs what find reports; find itself logs nothing and
 * leaves the remembered folder alone. The answer stays in the static inside cached until forget
 * clears it.
 */
#include "platform/core/DataDir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace rb::data {

namespace {

bool holds_arenas(const std::string& dir) {
  // With an error code passed in, a missing or unreadable folder answers false instead of
  // throwing.
  std::error_code ec;
  return !dir.empty() && fs::is_directory(fs::path(dir) / "levels", ec);
}

// The first line of the build note beside `program`, if there is one.
std::string build_note_beside(const std::string& program) {
  if (program.empty()) return "";
  std::ifstream in(fs::path(program).parent_path() / kBuildNote);
  std::string line;
  if (!in || !std::getline(in, line)) return "";
  return line;
}

std::string program_path() {
#ifdef __EMSCRIPTEN__
  return "";
#else
  std::error_code ec;
  const fs::path p = fs::read_symlink("/proc/self/exe", ec);
  return ec ? "" : p.string();
#endif
}

std::optional<std::string>& cached() {
  static std::optional<std::string> d;
  return d;
}

}  // namespace

Found find(const Places& places) {
  Found f;
  // Calls run in order of preference: once a folder has matched, later ones do nothing and are not
  // added to tried.
  auto consider = [&](const std::string& from, const std::string& dir) {
    if (!f.dir.empty() || dir.empty()) return;
    f.tried.push_back(from + ": " + dir);
    if (holds_arenas(dir)) {
      f.dir = fs::path(dir).lexically_normal().string();
      f.from = from;
    }
  };
  if (!places.environment.empty()) {
    consider("REBOUND_DATA_DIR", places.environment);
    if (f.dir.empty())
      f.warnings.push_back("REBOUND_DATA_DIR is " + places.environment +
                           ", which holds no levels folder; looking in the usual places");
  }
  consider("build folder", build_note_beside(places.program));
  consider("install", places.installed);
  // For a program at /opt/game/bin/tanks this gives /opt/game/share/rebound-tanks.
  if (!places.program.empty())
    consider("beside the program",
             (fs::path(places.program).parent_path() / ".." / "share" / "rebound-tanks").lexically_normal().string());
  return f;
}

Places this_program() {
  Places p;
  if (const char* env = std::getenv("REBOUND_DATA_DIR")) p.environment = env;
  p.program = program_path();
#ifdef REBOUND_DATA_DIR
  p.installed = REBOUND_DATA_DIR;
#endif
  return p;
}

const std::string& dir() {
  auto& d = cached();
  if (d) return *d;
  const Found f = find(this_program());
  for (const auto& w : f.warnings) log::warn("data: ", w);
  if (f.dir.empty()) {
    std::string where;
    for (const auto& t : f.tried) where += (where.empty() ? "" : "; ") + t;
    log::error("data: no folder of game data (with a levels folder) was found; looked at ",
               where.empty() ? std::string("nothing") : where,
               ". Set REBOUND_DATA_DIR to the folder that holds levels/");
  } else {
    log::debug("data: ", f.dir, " (", f.from, ")");
  }
  // An empty result is kept too, so a failed search is not repeated or logged again until forget
  // is called.
  d = f.dir;
  return *d;
}

// References returned by dir point into this value and must not be used after the call.
void forget() { cached().reset(); }

}  // namespace rb::data
