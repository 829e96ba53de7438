#include "platform/store/Store.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>
#include <vector>

#include "platform/core/EventLog.h"
#include "platform/core/Log.h"
#include "platform/store/BrowserStorage.h"
#include "platform/store/TemporaryFile.h"

namespace fs = std::filesystem;

namespace rb {

namespace {

struct State {
  nlohmann::json data = nlohmann::json::object();
  std::string folder;
  std::string path;
  bool in_memory = true;
  // Bytes the next save may write before it stops; -1 means no limit.
  std::ptrdiff_t fail_after = -1;
};

State& S() {
  static State s;
  return s;
}

// Moves a damaged file out of the way without overwriting an older one.
void keep_aside(const fs::path& path) {
  std::error_code ec;
  for (int i = 0; i < 1000; ++i) {
    fs::path aside = path;
    // Tries "settings.json.damaged", then "settings.json.damaged.1" and so on, until a name is
    // free.
    aside += i == 0 ? ".damaged" : ".damaged." + std::to_string(i);
    if (fs::exists(aside, ec)) continue;
    fs::rename(path, aside, ec);
    if (ec)
      log::error("stored settings in \"", path.string(), "\" are damaged and could not be moved aside (",
                 ec.message(), "); using defaults");
    else
      log::error("stored settings in \"", path.string(), "\" were damaged; kept them as \"", aside.string(),
                 "\" and started with defaults");
    keep_files_in_browser();
    return;
  }
}

// A negative limit means none. With 100 bytes of text, a limit of 10 writes 10 and returns false,
// while a limit of 100 writes everything and returns true.
bool write_all(int fd, const std::string& text, std::ptrdiff_t limit) {
  size_t want = text.size();
  if (limit >= 0 && static_cast<size_t>(limit) < want) want = static_cast<size_t>(limit);
  size_t done = 0;
  while (done < want) {
    // One write may take fewer bytes than asked, so the loop goes on from where it stopped; an
    // interrupted call is simply repeated.
    const ssize_t n = ::write(fd, text.data() + done, want - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return limit < 0 || static_cast<size_t>(limit) >= text.size();
}

// Temporary files are "settings.json.<unique>.tmp" beside the file
// (TemporaryFile.h).

// After the rename the folder's entry must reach the disk too, or a power
// cut could leave the folder without the file.
void sync_folder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The rename has already succeeded by now, so failing to open the folder does not fail the save.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Temporary files left by a copy of the game that died while saving. A
// fresh one may belong to a copy saving right now, so only old ones go.
void remove_stale_temporaries(const fs::path& file) {
  std::error_code ec;
  const std::string prefix = file.filename().string() + ".";
  const auto too_old = fs::file_time_type::clock::now() - std::chrono::minutes(10);
  for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::string_view suffix = kTemporarySuffix;
    // The length test demands something between prefix and suffix, and keeps the subtraction below
    // from wrapping on short names. "settings.json.tmp" is skipped because its last dot would have
    // to serve both parts.
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
      continue;
    std::error_code e;
    // is_regular_file follows links, hence the separate link test. last_write_time returns the
    // earliest possible time on failure, which would look old, so the error is checked after it.
    if (it->is_regular_file(e) && !it->is_symlink(e) && fs::last_write_time(it->path(), e) < too_old && !e)
      fs::remove(it->path(), e);
  }
}

void save() {
  auto& s = S();
  if (s.in_memory) return;
  std::error_code ec;
  fs::create_directories(s.folder, ec);
  if (ec) {
    // Said here: the file's own error would only be that its folder is missing.
    log::error("cannot save settings to \"", s.path, "\": the folder \"", s.folder, "\" cannot be made (",
               ec.message(), ")");
    return;
  }
  const std::string text = s.data.dump(2) + "\n";
  std::string tmp;
  const int fd = create_temporary(s.path, tmp);
  if (fd < 0) {
    log::error("cannot save settings to \"", s.path, "\": ", std::strerror(errno));
    return;
  }
  const std::ptrdiff_t limit = s.fail_after;
  s.fail_after = -1;
  const bool ok = write_all(fd, text, limit);
  if (!ok) {
    // Either a real write error or a test's simulated crash: the old file stays.
    ::close(fd);
    if (limit < 0) {
      log::error("cannot save settings to \"", s.path, "\": ", std::strerror(errno));
      ::unlink(tmp.c_str());
    }
    return;
  }
  ::fsync(fd);
  ::close(fd);
  if (std::rename(tmp.c_str(), s.path.c_str()) != 0) {
    log::error("cannot save settings to \"", s.path, "\": ", std::strerror(errno));
    ::unlink(tmp.c_str());
    return;
  }
  sync_folder(s.folder);
  keep_files_in_browser();
}

// Only an absolute path counts: the XDG rules say to ignore a relative
// XDG_CONFIG_HOME, and a relative HOME would put settings wherever the game
// happens to be started.
bool usable_base(const char* dir) { return dir && dir[0] == '/'; }

// Asks the password database for the home folder, and gives "" when there is no entry or its path
// is not absolute. The entry's strings point into buf, so the result is copied out before
// returning.
std::string account_home() {
  struct passwd entry{};
  struct passwd* found = nullptr;
  std::vector<char> buf(16384);
  if (::getpwuid_r(::getuid(), &entry, buf.data(), buf.size(), &found) != 0 || !found) return "";
  return usable_base(found->pw_dir) ? std::string(found->pw_dir) : "";
}

}  // namespace

std::string Store::default_folder() { return default_folder_for(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")); }

namespace {

// The game's folder under an XDG base directory, or under its default in
// the home folder.
std::string user_folder(const char* xdg, const char* home, const char* in_home) {
  std::string base;
  if (usable_base(xdg)) base = xdg;
  else if (usable_base(home)) base = std::string(home) + in_home;
  else if (std::string h = account_home(); !h.empty()) base = h + in_home;
  else return "";
  return base + "/rebound-tanks";
}

}  // namespace

std::string Store::default_folder_for(const char* xdg, const char* home) { return user_folder(xdg, home, "/.config"); }

std::string Store::default_cache_folder() {
  return default_cache_folder_for(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
}

std::string Store::default_cache_folder_for(const char* xdg, const char* home) {
  return user_folder(xdg, home, "/.cache");
}

void Store::open(const std::string& folder) {
  auto& s = S();
  // Emptied first, so each early return below leaves the game on defaults.
  s.data = nlohmann::json::object();
  s.folder = folder.empty() ? default_folder() : folder;
  if (s.folder.empty()) {
    log::warn("no folder for the stored settings (HOME is not set); they are kept only while the game runs");
    open_in_memory();
    return;
  }
  s.path = (fs::path(s.folder) / "settings.json").string();
  s.in_memory = false;
  std::error_code ec;
  const fs::path path(s.path);
  remove_stale_temporaries(path);
  if (!fs::exists(path, ec)) return;
  // Something other than a file, such as a folder, would block the rename in save, so it is moved
  // away.
  if (!fs::is_regular_file(path, ec)) {
    keep_aside(path);
    return;
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream buf;
  buf << in.rdbuf();
  // A file that could not be opened also ends here; it is not moved aside.
  if (!in.good() && !in.eof()) {
    log::error("cannot read stored settings \"", s.path, "\"; using defaults");
    return;
  }
  // With exceptions turned off, bad JSON, an empty file included, comes back as a discarded value.
  auto parsed = nlohmann::json::parse(buf.str(), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    keep_aside(path);
    return;
  }
  // Keep only values of the two kinds the store holds.
  for (auto it = parsed.begin(); it != parsed.end(); ++it)
    if (it.value().is_number_integer() || it.value().is_string()) s.data[it.key()] = it.value();
    else log::warn("stored setting \"", it.key(), "\" has an unusable value; ignoring it");
}

void Store::open_in_memory() {
  auto& s = S();
  s.data = nlohmann::json::object();
  s.folder.clear();
  s.path.clear();
  s.in_memory = true;
  s.fail_after = -1;
}

const std::string& Store::file_path() { return S().path; }

bool Store::has_key(const std::string& key) { return S().data.contains(key); }

int Store::get_int(const std::string& key, int fallback) {
  auto& d = S().data;
  auto it = d.find(key);
  if (it == d.end()) return fallback;
  if (!it->is_number_integer()) return fallback;
  // Numbers above the signed range are kept unsigned; read as signed they
  // would wrap round to small negative ones.
  if (it->is_number_unsigned()) {
    const auto v = it->get<unsigned long long>();
    return v > static_cast<unsigned long long>(INT32_MAX) ? fallback : static_cast<int>(v);
  }
  const long long v = it->get<long long>();
  if (v > INT32_MAX || v < INT32_MIN) return fallback;
  return static_cast<int>(v);
}

std::string Store::get_string(const std::string& key, const std::string& fallback) {
  auto& d = S().data;
  auto it = d.find(key);
  if (it == d.end() || !it->is_string()) return fallback;
  return it->get<std::string>();
}

void Store::set_int(const std::string& key, int value) {
  // Memory changes before the save, so the new value holds for this run even if writing fails.
  S().data[key] = value;
  EventLog::emit("setting", {{"key", key}, {"value", value}});
  save();
}

void Store::set_string(const std::string& key, const std::string& value) {
  S().data[key] = value;
  EventLog::emit("setting", {{"key", key}, {"value", value}});
  save();
}

void Store::delete_key(const std::string& key) {
  // Erasing an absent key changes nothing, but the file is still written.
  S().data.erase(key);
  save();
}

void Store::fail_next_write_after(std::ptrdiff_t bytes) { S().fail_after = bytes; }

}  // namespace rb
