/*
 * Keeps baked meshes in a short memory list and, when a folder is set, in files, looked up by the
 * exact bytes that went into the bake. key_of flattens geometry and settings into that key; find
 * tries memory, then disk, and puts a hit at the recently used end of the list, while store writes
 * to both. A file name holds only a hash of the key, so the file carries the full key and decode
 * compares it before giving out the mesh. Disk trouble is logged at most: a failed read counts as
 * a miss, and a failed write leaves the memory copy in use.
 */
#include "platform/nav/NavCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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
// Fills the array exactly, with no terminating zero, so it has to be compared by length and not as
// a C string.
constexpr char kMagic[8] = {'R', 'B', 'N', 'A', 'V', 'M', 'S', 'H'};
constexpr size_t kMemoryEntries = 8;
// 64 MiB, applied to the key and to the mesh separately; a file may therefore hold twice this plus
// its header.
constexpr uint64_t kMaxFileBytes = 64ull << 20;
// Arenas edited over time leave meshes nobody loads again; the folder keeps
// the most recently used ones. Half-written files older than a few minutes
// were left by a run that died mid-write.
constexpr size_t kMaxFiles = 32;
constexpr auto kStaleTemp = std::chrono::minutes(10);

// The prefix and the ending take 12 characters, so a longer name has something between them;
// "navmesh-.bin" does not count. The length test also keeps size() - 4 from wrapping on short
// names.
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

// Copies the bytes as they lie in memory, so T must be a plain type without padding, whose stray
// bytes could make equal values differ. Byte order is the machine's own.
template <class T>
void put(Bytes& out, const T& v) {
  const auto* p = reinterpret_cast<const unsigned char*>(&v);
  out.insert(out.end(), p, p + sizeof(T));
}

// The count goes first so that the boundaries between arrays are part of the key; otherwise values
// could shift from one array to the next and leave the same bytes.
template <class T>
void put_all(Bytes& out, const std::vector<T>& v) {
  put(out, static_cast<uint64_t>(v.size()));
  const auto* p = reinterpret_cast<const unsigned char*>(v.data());
  out.insert(out.end(), p, p + v.size() * sizeof(T));
}

// FNV-1a. Passing an earlier result as `h` continues that hash over more bytes.
uint64_t fnv1a(const unsigned char* p, size_t n, uint64_t h = 0xcbf29ce484222325ull) {
  for (size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 0x100000001b3ull;
  }
  return h;
}

// The inner call hashes the key and the outer one carries on over the mesh, giving the same sum as
// one run over both joined together.
uint64_t checksum(const Bytes& key, const Bytes& mesh) {
  return fnv1a(mesh.data(), mesh.size(), fnv1a(key.data(), key.size()));
}

// Written and read back as raw memory, so changing a field or the order changes the file format.
// The key follows directly, then the mesh: with a 32-byte header, a 100-byte key and a 500-byte
// mesh make a file of 632 bytes.
struct FileHeader {
  char magic[8];
  uint64_t key_bytes;
  uint64_t mesh_bytes;
  uint64_t sum;
};

}  // namespace

// A setting that affects the bake must be added here, or a mesh baked with its old value would be
// found for the new one. Floats enter bit for bit, so even a tiny move of a vertex gives a new
// key. With kFormat in front, a bump makes earlier keys stop matching.
Bytes NavCache::key_of(const BuildInput& in, const NavBakeSettings& s) {
  Bytes k;
  k.reserve(64 + in.vertices.size() * 4 + in.triangles.size() * 4 + in.walkable.size());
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

// An empty result means there is no folder, and callers then skip the disk. Two keys with the same
// hash share a file name; decode refuses the wrong one, and the next store replaces it.
std::string NavCache::file_for(const Bytes& key) const {
  if (folder_.empty()) return {};
  char name[40];
  std::snprintf(name, sizeof name, "navmesh-%016llx.bin", static_cast<unsigned long long>(fnv1a(key.data(), key.size())));
  return (fs::path(folder_) / name).string();
}

// Does not look for an entry with the same key: find calls it after a miss in memory, and the
// agent system stores only after a miss or a drop. The front entry is the one least recently used.
void NavCache::remember(const Bytes& key, const Bytes& mesh) {
  entries_.push_back({key, mesh});
  if (entries_.size() > kMemoryEntries) entries_.erase(entries_.begin());
}

bool NavCache::find(const Bytes& key, Bytes& mesh) {
  for (size_t i = entries_.size(); i-- > 0;) {
    if (entries_[i].key != key) continue;
    // Copied before the rotate, which changes what index i refers to: A, B, C with i = 0 becomes
    // B, C, A.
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
  // A backend that keeps no meshes hands over empty data; remembering it would make find report a
  // hit with nothing to load.
  if (mesh.empty()) return;
  remember(key, mesh);
  write_file(key, mesh);
}

// Clears both places, since find would otherwise bring the refused mesh back from disk. An error
// in removing the file is ignored.
void NavCache::drop(const Bytes& key) {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; }),
                 entries_.end());
  if (const std::string path = file_for(key); !path.empty()) {
    std::error_code ec;
    fs::remove(path, ec);
  }
}

// Returns null on success, otherwise the rest of a sentence for the log; `mesh` is changed only on
// success.
const char* NavCache::decode(const Bytes& file, const Bytes& key, Bytes& mesh) {
  FileHeader h{};
  if (file.size() < sizeof h) return "is not a navigation mesh of this version";
  std::memcpy(&h, file.data(), sizeof h);
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) return "is not a navigation mesh of this version";
  // The two limits are tested before the addition so that huge lengths cannot wrap round to the
  // right total. Once the sum matches, the iterators below stay inside the file.
  if (h.key_bytes > kMaxFileBytes || h.mesh_bytes > kMaxFileBytes || file.size() != sizeof h + h.key_bytes + h.mesh_bytes)
    return "is cut short or has the wrong size";
  const auto key_begin = file.begin() + static_cast<std::ptrdiff_t>(sizeof h);
  const auto mesh_begin = key_begin + static_cast<std::ptrdiff_t>(h.key_bytes);
  Bytes stored_key(key_begin, mesh_begin);
  Bytes data(mesh_begin, file.end());
  // Tested before the key comparison, so a damaged key is reported as damage and not as another
  // arena.
  if (checksum(stored_key, data) != h.sum) return "is damaged (its checksum does not match)";
  if (stored_key != key) return "was baked from another arena or other settings";
  mesh = std::move(data);
  return nullptr;
}

Bytes NavCache::encode(const Bytes& key, const Bytes& mesh) {
  FileHeader h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.key_bytes = key.size();
  h.mesh_bytes = mesh.size();
  h.sum = checksum(key, mesh);
  Bytes file;
  file.reserve(sizeof h + key.size() + mesh.size());
  put(file, h);
  file.insert(file.end(), key.begin(), key.end());
  file.insert(file.end(), mesh.begin(), mesh.end());
  return file;
}

namespace {

// The whole of a kept file, or why not. Opened without waiting and looked at
// before a byte is read: a FIFO or a device put in its place would otherwise
// block the load for ever or feed it without end.
const char* read_regular_file(const std::string& path, Bytes& out, bool& absent) {
  absent = false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    absent = errno == ENOENT;
    return "could not be opened";
  }
  struct stat st{};
  const char* problem = nullptr;
  // Asks about the open descriptor, not the path, so the file examined is the one read. The size
  // limit comes before the resize and so bounds the memory taken.
  if (::fstat(fd, &st) != 0) problem = "could not be read";
  else if (!S_ISREG(st.st_mode)) problem = "is not a regular file";
  else if (static_cast<uint64_t>(st.st_size) > sizeof(FileHeader) + 2 * kMaxFileBytes)
    problem = "is cut short or has the wrong size";
  if (!problem) {
    out.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    // One read may return less than asked for, and a signal may interrupt it. End of file or an
    // error ends the loop without setting a problem; decode then refuses the short data by its
    // size.
    while (done < out.size()) {
      const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    // A file that changed size while read is judged by what was read.
    out.resize(done);
  }
  ::close(fd);
  return problem;
}

}  // namespace

bool NavCache::read_file(const Bytes& key, Bytes& mesh) const {
  const std::string path = file_for(key);
  if (path.empty()) return false;
  Bytes file;
  bool absent = false;
  const char* problem = read_regular_file(path, file, absent);
  if (absent) return false;  // never baked here: no news
  if (!problem) problem = decode(file, key, mesh);
  if (problem) {
    log::info("navigation: the kept mesh ", path, " ", problem, "; baking the arena again");
    return false;
  }
  // Used again: the newest in the folder, the last to be pruned.
  std::error_code ec;
  fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
  return true;
}

bool NavCache::remove_folder(const std::string& folder) {
  std::error_code ec;
  // symlink_status does not follow links, so a link to a folder is refused and its target left
  // alone.
  if (!fs::is_directory(fs::symlink_status(folder, ec))) return false;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code e;
    // Files with other names stay, which makes the final remove fail and the result false. The
    // separate error code keeps one failed removal from ending the walk.
    if ((is_mesh_file(name) || is_temp_file(name)) && !it->is_directory(e)) fs::remove(it->path(), e);
  }
  return fs::remove(folder, ec);  // only when empty
}

void NavCache::prune_files() const {
  std::error_code ec;
  std::vector<std::pair<fs::file_time_type, fs::path>> meshes;
  const auto now = fs::file_time_type::clock::now();
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code tec;
    const auto when = it->last_write_time(tec);
    // The file may have gone since it was listed, for example by another run's pruning.
    if (tec) continue;
    if (is_mesh_file(name))
      meshes.emplace_back(when, it->path());
    else if (is_temp_file(name) && now - when > kStaleTemp)
      fs::remove(it->path(), tec);
  }
  if (meshes.size() <= kMaxFiles) return;
  // Newest first, so the tail from index kMaxFiles on is the least recently used: of 35 files the
  // last 3 go.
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
  // fdopen takes over the descriptor only when it succeeds.
  if (fd >= 0 && !f) ::close(fd);
  bool ok = f != nullptr;
  if (ok) {
    const Bytes file = encode(key, mesh);
    ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    // fclose stands first so that it runs even after a failed write; the other way round, && would
    // skip it and leak the file. Its result counts because buffered bytes may reach the disk only
    // now.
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
  // Reached only after a successful write, the one case in which the folder can have grown.
  prune_files();
}

}  // namespace rb::nav
