#include "app/WindowedBackendsLoader.h"

#ifndef REBOUND_WINDOWED_LINKED
#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>
#endif

namespace rebound {

#ifdef REBOUND_WINDOWED_LINKED

const rb::WindowedBackends* load_windowed_backends(std::string&) { return rebound_windowed_backends(); }

#else

namespace {

// Beside the program in the build tree; installed, in the program's own
// folder under the library folder, found from the program (so an installed
// tree can move), else where it was installed to (no /proc to ask).
std::vector<std::filesystem::path> candidates() {
  std::vector<std::filesystem::path> out;
  std::error_code ec;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const auto dir = program.parent_path();
    out.push_back(dir / REBOUND_WINDOWED_FILE);
    out.push_back((dir / REBOUND_WINDOWED_INSTALLED_DIR / REBOUND_WINDOWED_FILE).lexically_normal());
  }
  const std::filesystem::path installed = std::filesystem::path(REBOUND_WINDOWED_INSTALLED_FULL_DIR) / REBOUND_WINDOWED_FILE;
  if (std::find(out.begin(), out.end(), installed) == out.end()) out.push_back(installed);
  return out;
}

}  // namespace

const rb::WindowedBackends* load_windowed_backends(std::string& error) {
  static const rb::WindowedBackends* loaded = nullptr;
  if (loaded) return loaded;
  const auto paths = candidates();
  std::error_code ec;
  for (const auto& path : paths) {
    if (!std::filesystem::exists(path, ec)) continue;
    // Never unloaded: SDL and the GL driver keep state to the process's end.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      const char* why = dlerror();
      error = "its window and drawing library " + path.string() + " could not be loaded (" +
              (why ? why : "unknown reason") + ")";
      return nullptr;
    }
    using Entry = const rb::WindowedBackends* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(library, "rebound_windowed_backends"));
    const rb::WindowedBackends* table = entry ? entry() : nullptr;
    if (!table || table->abi != rb::kWindowedBackendsAbi) {
      error = "its window and drawing library " + path.string() + " belongs to another build of the game";
      return nullptr;
    }
    loaded = table;
    return loaded;
  }
  error = "its window and drawing library " + std::string(REBOUND_WINDOWED_FILE) + " is not installed";
  for (size_t i = 0; i < paths.size(); ++i)
    error += (i == 0 ? " (looked in " : ", ") + paths[i].parent_path().string();
  if (!paths.empty()) error += ")";
  return nullptr;
}

#endif

}  // namespace rebound
