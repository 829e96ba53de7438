#include "content/arena/ArenaCatalog.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"

namespace content::arena {

namespace {
std::map<std::string, CatalogEntry>& entries() {
  static std::map<std::string, CatalogEntry> m;
  return m;
}
}  // namespace

std::string levels_dir() {
#ifdef REBOUND_ASSET_DIR
  return std::string(REBOUND_ASSET_DIR) + "/levels";
#else
  return "assets/levels";
#endif
}

int load_catalog(const std::string& dir) {
  auto& m = entries();
  m.clear();
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".toml" && it->is_regular_file(ec)) files.push_back(it->path());
  if (ec) rb::log::error("arena files: cannot read the folder ", dir, ": ", ec.message());
  std::sort(files.begin(), files.end());
  int refused = 0;
  for (const auto& path : files) {
    ReadResult r = read_arena_file(path.string());
    if (!r.ok()) {
      ++refused;
      for (const ArenaError& e : r.errors) rb::log::error("arena refused: ", e.message());
      continue;
    }
    CatalogEntry entry{std::move(*r.arena), std::nullopt};
    entry.single_player_refusal = check_single_player(entry.data);
    if (m.count(entry.data.name)) {
      rb::log::error("arena refused: ", path.string(), ": a second arena called \"", entry.data.name, "\"");
      ++refused;
      continue;
    }
    m.emplace(entry.data.name, std::move(entry));
  }
  return refused;
}

const std::map<std::string, CatalogEntry>& catalog() { return entries(); }

const CatalogEntry* find_arena(const std::string& name) {
  auto it = entries().find(name);
  return it == entries().end() ? nullptr : &it->second;
}

bool arena_playable(const std::string& name, bool single_player) {
  const CatalogEntry* e = find_arena(name);
  if (!e) return false;
  if (single_player && e->single_player_refusal) {
    static std::vector<std::string> told;
    if (std::find(told.begin(), told.end(), name) == told.end()) {
      told.push_back(name);
      rb::log::warn("arena refused for the single-player mode: ", e->single_player_refusal->message());
    }
    return false;
  }
  return true;
}

}  // namespace content::arena
