#include "content/arena/ArenaCatalog.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/core/DataDir.h"
#include "platform/core/Log.h"

namespace content::arena {

namespace {
std::map<std::string, CatalogEntry>& entries() {
  static std::map<std::string, CatalogEntry> m;
  return m;
}

// Length of the well-formed UTF-8 sequence at `s[i]`, or 0.
size_t utf8_length(const std::string& s, size_t i) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  if (c < 0x80) return 1;
  size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((b(i + k) & 0xC0) != 0x80) return 0;
  // No overlong forms, no surrogates, nothing past U+10FFFF.
  if ((c == 0xE0 && b(i + 1) < 0xA0) || (c == 0xED && b(i + 1) > 0x9F) || (c == 0xF0 && b(i + 1) < 0x90) ||
      (c == 0xF4 && b(i + 1) > 0x8F))
    return 0;
  return n;
}

// The name as a message can show it: bytes that are not UTF-8 as \xNN.
// Empty `shown` means the name was fine.
bool valid_utf8(const std::string& s, std::string& shown) {
  bool ok = true;
  std::string out;
  for (size_t i = 0; i < s.size();) {
    const size_t n = utf8_length(s, i);
    if (n > 0) {
      out.append(s, i, n);
      i += n;
      continue;
    }
    static const char kHex[] = "0123456789ABCDEF";
    const auto c = static_cast<unsigned char>(s[i++]);
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 15];
    ok = false;
  }
  if (!ok) shown = out;
  return ok;
}
}  // namespace

std::string levels_dir() {
  const std::string& data = rb::data::dir();
  return data.empty() ? std::string() : data + "/levels";
}

int load_catalog(const std::string& dir) {
  auto& m = entries();
  m.clear();
  if (dir.empty()) return 0;  // no data folder: the data lookup has said so
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".toml" && it->is_regular_file(ec)) files.push_back(it->path());
  if (ec) rb::log::error("arena files: cannot read the folder ", dir, ": ", ec.message());
  std::sort(files.begin(), files.end());
  int refused = 0;
  for (const auto& path : files) {
    // The file name becomes the scene's name, which the event log and the
    // messages carry as text.
    if (std::string shown; !valid_utf8(path.filename().string(), shown)) {
      rb::log::error("arena refused: ", (path.parent_path() / shown).string(), ": the file name is not valid UTF-8");
      ++refused;
      continue;
    }
    ReadResult r = read_arena_file(path.string());
    if (!r.ok()) {
      ++refused;
      for (const ArenaError& e : r.errors) rb::log::error("arena refused: ", e.message());
      continue;
    }
    // Round 1 starts at the match scene's own points, in whatever arena.
    if (auto first_round = check_first_round(*r.arena); !first_round.empty()) {
      ++refused;
      for (const ArenaError& e : first_round) rb::log::error("arena refused: ", e.message());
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
