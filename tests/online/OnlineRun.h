#pragma once
// The relay server and headless online clients as programs running side by
// side: each one's events and messages go to files in a folder of the test.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "support/ProgramRun.h"

namespace rbtest {

namespace fs = std::filesystem;

// A program started in the background: `exec`ed by the shell, so its pid is
// the game's (or, with a `wrapper` such as xvfb-run, the wrapper's). It has
// a process group of its own, which goes with it whole.
class Background {
 public:
  Background(const std::string& args, const fs::path& out, const fs::path& err, const std::string& wrapper = "") {
    const std::string cmd = "exec " + wrapper + program_path() + " " + args + " >" + out.string() + " 2>" + err.string() +
                            " </dev/null";
    pid_ = ::fork();
    if (pid_ == 0) {
      ::setpgid(0, 0);
      ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  Background(const Background&) = delete;
  ~Background() {
    if (pid_ > 0 && !done_) {
      ::kill(-pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  // The exit status, or -1 when it was killed (or is still running after `limit`).
  int wait(std::chrono::seconds limit = std::chrono::seconds(180)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done_ && std::chrono::steady_clock::now() < end) {
      int raw = 0;
      if (::waitpid(pid_, &raw, WNOHANG) == pid_) {
        done_ = true;
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return status_;
  }
  void kill_now() {
    ::kill(-pid_, SIGKILL);
    wait();
  }
  void stop() {
    ::kill(-pid_, SIGTERM);
    wait();
  }

 private:
  pid_t pid_ = -1;
  bool done_ = false;
  int status_ = -1;
};

// Waits until `file` has a line for which `found` holds; returns it (null on time-out).
template <class F>
nlohmann::json wait_for_line(const fs::path& file, F found, std::chrono::seconds limit = std::chrono::seconds(60)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    for (const auto& line : json_lines(slurp(file)))
      if (!line.is_discarded() && found(line)) return line;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return nullptr;
}

inline nlohmann::json wait_for_event(const fs::path& file, const std::string& kind) {
  return wait_for_line(file, [&kind](const nlohmann::json& e) { return e.value("event", "") == kind; });
}

// A relay on a free loopback port, and a folder for the clients' files.
class OnlineFixture {
 public:
  explicit OnlineFixture(const std::string& name) {
    dir = fs::temp_directory_path() / ("rebound-online-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    server = std::make_unique<Background>("--server 0", dir / "server.out", dir / "server.err");
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    const std::regex listening("listening on (\\S+)");
    std::smatch m;
    while (std::chrono::steady_clock::now() < end) {
      const std::string out = slurp(dir / "server.out");
      if (std::regex_search(out, m, listening)) {
        address = m[1];
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  ~OnlineFixture() {
    server.reset();
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
  }

  // A headless bot client; its events in NAME.ev, messages in NAME.err, settings in NAME.store.
  std::unique_ptr<Background> client(const std::string& name, const std::string& role, const std::string& extra = "") {
    return std::make_unique<Background>("--headless --server " + address + " " + role + " --bots 1 --seconds 120 --store " +
                                            (dir / (name + ".store")).string() + " --events " + events(name).string() + " " +
                                            extra,
                                        dir / (name + ".out"), dir / (name + ".err"));
  }
  fs::path events(const std::string& name) const { return dir / (name + ".ev"); }
  std::vector<nlohmann::json> read(const std::string& name) const { return json_lines(slurp(events(name))); }
  std::string err(const std::string& name) const { return slurp(dir / (name + ".err")); }
  // Hosts a room as NAME and returns its code.
  std::string host(const std::string& name, std::unique_ptr<Background>& out, const std::string& extra = "") {
    out = client(name, "--host", extra);
    const auto made = wait_for_event(events(name), "room_created");
    return made.is_null() ? std::string() : made.value("code", "");
  }

  fs::path dir;
  std::string address;
  std::unique_ptr<Background> server;
};

// The match as both sides saw it: the event log without what only one side
// sees (its room, its seat, its connection's news).
inline std::vector<nlohmann::json> match_events(const std::vector<nlohmann::json>& all) {
  std::vector<nlohmann::json> out;
  for (const auto& e : all) {
    const std::string kind = e.value("event", "");
    if (kind == "room_created" || kind.rfind("online_", 0) == 0) continue;
    out.push_back(e);
  }
  return out;
}

inline std::vector<nlohmann::json> events_of(const std::vector<nlohmann::json>& all, const std::string& kind) {
  std::vector<nlohmann::json> out;
  for (const auto& e : all)
    if (e.value("event", "") == kind) out.push_back(e);
  return out;
}

}  // namespace rbtest
