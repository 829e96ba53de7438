/*
 * Keeps baked meshes under a key made from the bake's geometry and settings, in a short list in
 * memory and, when a folder is set, in files there. A lookup tries memory, then the file, and a
 * file hit joins the list; a store goes to both. File names hold only a hash of the key, so each
 * file carries the whole key for comparison. File trouble is logged rather than returned: a failed
 * read counts as a miss, and a failed write loses only the copy on disk.
 */
#include "platform/nav/NavCache.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/store/TemporaryFile.h"

namespace rb::nav {

namespace {

namespace fs = std::filesystem;

// Bump when the key's layout or what the backend keeps changes.
constexpr uint32_t kFormat = 1;
constexpr char kMagic[8] = {'R', 'B', 'N', 'A', 'V', 'M', 'S', 'H'};
constexpr size_t kMemoryEntries = 8;
// Limits the key and the mesh separately, so a file may reach twice this plus its header.
constexpr uint64_t kMaxFileBytes = 64ull << 20;
// Arenas edited over time leave meshes nobody loads again; the folder keeps
// the most recently used ones. Half-written files older than a few minutes
// were left by a run that died mid-write.
constexpr size_t kMaxFiles = 32;
constexpr auto kStaleTemp = std::chrono::minutes(10);

// The fixed parts take 8 and 4 characters, so a length above 12 demands something between them:
// "navmesh-.bin" does not match.
bool is_mesh_file(const std::string& name) {
  return name.rfind("navmesh-", 0) == 0 && name.size() > 12 && name.compare(name.size() - 4, 4, ".bin") == 0;
}
// Ours ("navmesh-<hash>.bin.<unique>.tmp"), and the ".bin.tmp<pid>" ones
// earlier versions wrote.
bool is_temp_file(const std::string& name) {
  const std::string_view suffix = kTemporarySuffix;
  const bool ours = name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
  return name.rfind("navmesh-", 0) == 0 && (ours || name.find(".bin.tmp") != std::string::npos);
}

// Appends raw bytes, so keys match bit for bit: 0.0 and -0.0 differ. T must be trivially copyable
// and free of padding, whose bytes could vary.
template <class T>
void put(Bytes& out, const T& v) {
  const auto* p = reinterpret_cast<const unsigned char*>(&v);
  out.insert(out.end(), p, p + sizeof(T));
}

// The count goes first, so the end of one list cannot be mistaken for the start of the next.
template <class T>
void put_all(Bytes& out, const std::vector<T>& v) {
  put(out, static_cast<uint64_t>(v.size()));
  const auto* p = reinterpret_cast<const unsigned char*>(v.data());
  out.insert(out.end(), p, p + v.size() * sizeof(T));
}

uint64_t fnv1a(const unsigned char* p, size_t n, uint64_t h = 0xcbf29ce484222325ull) {
  for (size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 0x100000001b3ull;
  }
  return h;
}

// The key's hash seeds the mesh's, so one sum covers both as a single run of bytes.
uint64_t checksum(const Bytes& key, const Bytes& mesh) {
  return fnv1a(mesh.data(), mesh.size(), fnv1a(key.data(), key.size()));
}

// Written as raw memory, 32 bytes, then key and mesh: a 100-byte key and a 1000-byte mesh make a
// file of 1132 bytes.
struct FileHeader {
  char magic[8];
  uint64_t key_bytes;
  uint64_t mesh_bytes;
  uint64_t sum;
};

}  // namespace

Bytes NavCache::key_of(const BuildInput& in, const NavBakeSettings& s) {
  Bytes k;
  k.reserve(64 + in.vertices.size() * 4 + in.triangles.size() * 4 + in.walkable.size());
  // After a bump no older key matches, and the old files age out through pruning.
  put(k, kFormat);
  for (float f : {s.agent_radius, s.agent_height, s.max_climb, s.max_slope, s.cell_size, s.cell_height,
                  s.ground_min.x, s.ground_min.y, s.ground_max.x, s.ground_max.y, s.ground_y})
    put(k, f);
  put(k, s.layer_mask);
  for (float f : {in.min.x, in.min.y, in.min.z, in.max.x, in.max.y, in.max.z}) put(k, f);
  put_all(k, in.vertices);
  put_all(k, in.triangles);
  put_all(k, in.walkable);
  return k;
}

std::string NavCache::file_for(const Bytes& key) const {
  if (folder_.empty()) return {};
  char name[40];
  // 8 + 16 + 4 = 28 characters and the terminator fit. Keys with equal hashes share one file, the
  // later store replacing the earlier.
  std::snprintf(name, sizeof name, "navmesh-%016llx.bin", static_cast<unsigned long long>(fnv1a(key.data(), key.size())));
  return (fs::path(folder_) / name).string();
}

// Does not look for an existing entry, so callers come here after a miss or a drop. A ninth entry
// pushes out the front one, the least recently used.
void NavCache::remember(const Bytes& key, const Bytes& mesh) {
  entries_.push_back({key, mesh});
  if (entries_.size() > kMemoryEntries) entries_.erase(entries_.begin());
}

bool NavCache::find(const Bytes& key, Bytes& mesh) {
  for (size_t i = entries_.size(); i-- > 0;) {
    if (entries_[i].key != key) continue;
    // Copied before the rotation, after which index i names another entry: a hit on A in [A, B, C]
    // leaves [B, C, A].
    mesh = entries_[i].mesh;
    // Most recently used last.
    std::rotate(entries_.begin() + static_cast<std::ptrdiff_t>(i), entries_.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                entries_.end());
    return true;
  }
  if (!read_file(key, mesh)) return false;
  remember(key, mesh);
  return true;
}

void NavCache::store(const Bytes& key, const Bytes& mesh) {
  if (mesh.empty()) return;
  remember(key, mesh);
  write_file(key, mesh);
}

// Both copies must go, or the next find() would load the same refused mesh from its file.
void NavCache::drop(const Bytes& key) {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; }),
                 entries_.end());
  if (const std::string path = file_for(key); !path.empty()) {
    std::error_code ec;
    fs::remove(path, ec);
  }
}

bool NavCache::read_file(const Bytes& key, Bytes& mesh) const {
  const std::string path = file_for(key);
  if (path.empty()) return false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;  // never baked here: no news
  FileHeader h{};
  Bytes stored_key;
  Bytes data;
  const char* problem = nullptr;
  std::error_code ec;
  // The real size is held against the header's lengths before any buffer grows, so a damaged
  // length cannot ask for a huge allocation. Capping both lengths first keeps their sum from
  // wrapping.
  const uint64_t size = fs::file_size(path, ec);
  if (ec || std::fread(&h, sizeof h, 1, f) != 1 || std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) {
    problem = "is not a navigation mesh of this version";
  } else if (h.key_bytes > kMaxFileBytes || h.mesh_bytes > kMaxFileBytes ||
             size != sizeof h + h.key_bytes + h.mesh_bytes) {
    problem = "is cut short or has the wrong size";
  } else {
    stored_key.resize(h.key_bytes);
    data.resize(h.mesh_bytes);
    if (std::fread(stored_key.data(), 1, stored_key.size(), f) != stored_key.size() ||
        std::fread(data.data(), 1, data.size(), f) != data.size())
      problem = "could not be read";
    else if (checksum(stored_key, data) != h.sum)
      problem = "is damaged (its checksum does not match)";
    else if (stored_key != key)
      problem = "was baked from another arena or other settings";
  }
  std::fclose(f);
  if (problem) {
    log::info("navigation: the kept mesh ", path, " ", problem, "; baking the arena again");
    return false;
  }
  mesh = std::move(data);
  // Used again: the newest in the folder, the last to be pruned.
  fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
  return true;
}

void NavCache::prune_files() const {
  std::error_code ec;
  std::vector<std::pair<fs::file_time_type, fs::path>> meshes;
  const auto now = fs::file_time_type::clock::now();
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code tec;
    const auto when = it->last_write_time(tec);
    if (tec) continue;
    if (is_mesh_file(name))
      meshes.emplace_back(when, it->path());
    else if (is_temp_file(name) && now - when > kStaleTemp)
      fs::remove(it->path(), tec);
  }
  if (meshes.size() <= kMaxFiles) return;
  // Newest first: with 35 meshes, entries 32 to 34, the three oldest, are removed.
  std::sort(meshes.begin(), meshes.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (size_t i = kMaxFiles; i < meshes.size(); ++i) fs::remove(meshes[i].second, ec);
  log::debug("navigation: removed ", meshes.size() - kMaxFiles, " kept meshes not used lately from ", folder_);
}

void NavCache::write_file(const Bytes& key, const Bytes& mesh) const {
  const std::string path = file_for(key);
  if (path.empty()) return;
  std::error_code ec;
  fs::create_directories(folder_, ec);
  // Written aside and renamed over, so a reader never sees half a file.
  std::string tmp;
  const int fd = create_temporary(path, tmp);
  std::FILE* f = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
  // fdopen owns the descriptor only if it succeeds; from then on fclose closes it.
  if (fd >= 0 && !f) ::close(fd);
  bool ok = f != nullptr;
  if (ok) {
    FileHeader h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.key_bytes = key.size();
    h.mesh_bytes = mesh.size();
    h.sum = checksum(key, mesh);
    ok = std::fwrite(&h, sizeof h, 1, f) == 1 && std::fwrite(key.data(), 1, key.size(), f) == key.size() &&
         std::fwrite(mesh.data(), 1, mesh.size(), f) == mesh.size();
    // fclose runs even after a failed write, so the file is not leaked. Its result counts too,
    // since buffered bytes may be written only here and a full disk may first show now.
    ok = std::fclose(f) == 0 && ok;
  }
  if (ok) {
    fs::rename(tmp, path, ec);
    ok = !ec;
  }
  if (!ok) {
    if (!tmp.empty()) fs::remove(tmp, ec);
    log::debug("navigation: could not keep the baked mesh in ", folder_, "; it is baked again next time");
    return;
  }
  prune_files();
}

}  // namespace rb::nav
