#include "platform/store/Store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/EventLog.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace rb {

namespace {

struct State {
  nlohmann::json data = nlohmann::json::object();
  std::string folder;
  std::string path;
  bool in_memory = true;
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
    aside += i == 0 ? ".damaged" : ".damaged." + std::to_string(i);
    if (fs::exists(aside, ec)) continue;
    fs::rename(path, aside, ec);
    if (ec)
      log::error("stored settings in \"", path.string(), "\" are damaged and could not be moved aside (",
                 ec.message(), "); using defaults");
    else
      log::error("stored settings in \"", path.string(), "\" were damaged; kept them as \"", aside.string(),
                 "\" and started with defaults");
    return;
  }
}

bool write_all(int fd, const std::string& text, std::ptrdiff_t limit) {
  size_t want = text.size();
  if (limit >= 0 && static_cast<size_t>(limit) < want) want = static_cast<size_t>(limit);
  size_t done = 0;
  while (done < want) {
    const ssize_t n = ::write(fd, text.data() + done, want - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return limit < 0 || static_cast<size_t>(limit) >= text.size();
}

void save() {
  auto& s = S();
  if (s.in_memory) return;
  std::error_code ec;
  fs::create_directories(s.folder, ec);
  const std::string text = s.data.dump(2) + "\n";
  const std::string tmp = s.path + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
  }
}

}  // namespace

std::string Store::default_folder() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  std::string base;
  if (xdg && *xdg) base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home) base = std::string(home) + "/.config";
  else base = ".";
  return base + "/rebound-tanks";
}

void Store::open(const std::string& folder) {
  auto& s = S();
  s.data = nlohmann::json::object();
  s.folder = folder.empty() ? default_folder() : folder;
  s.path = (fs::path(s.folder) / "settings.json").string();
  s.in_memory = false;
  std::error_code ec;
  const fs::path path(s.path);
  if (!fs::exists(path, ec)) return;
  if (!fs::is_regular_file(path, ec)) {
    keep_aside(path);
    return;
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream buf;
  buf << in.rdbuf();
  if (!in.good() && !in.eof()) {
    log::error("cannot read stored settings \"", s.path, "\"; using defaults");
    return;
  }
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
  S().data[key] = value;
  EventLog::emit("store_write", {{"key", key}, {"value", value}});
  save();
}

void Store::set_string(const std::string& key, const std::string& value) {
  S().data[key] = value;
  EventLog::emit("store_write", {{"key", key}, {"value", value}});
  save();
}

void Store::delete_key(const std::string& key) {
  S().data.erase(key);
  save();
}

void Store::fail_next_write_after(std::ptrdiff_t bytes) { S().fail_after = bytes; }

}  // namespace rb
