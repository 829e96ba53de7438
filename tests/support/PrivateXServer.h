#pragma once
// A virtual X server of the test's own, of a chosen screen size, which the
// test may also take away under a running game.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace rbtest {

// Reads `fd` into `seen` for up to `seconds`, until what it read holds
// `what` (when given) or the writer closes; says whether `what` came.
inline bool read_output(int fd, double seconds, std::string& seen, const std::string& what = {}) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  char buf[4096];
  while (std::chrono::steady_clock::now() < until) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    seen.append(buf, static_cast<size_t>(n));
    if (!what.empty() && seen.find(what) != std::string::npos) return true;
  }
  return false;
}

// Waits until `fd` has a line containing `what`, up to `seconds`.
inline bool wait_for_output(int fd, const std::string& what, double seconds, std::string& seen) {
  return read_output(fd, seconds, seen, what);
}

inline bool have_xvfb() { return std::system("command -v Xvfb >/dev/null 2>&1") == 0; }

struct PrivateXServer {
  pid_t pid = -1;
  std::string display;  // ":N"; empty when it did not start
  explicit PrivateXServer(const std::string& screen = "1280x720x24") {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(null, 2);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               static_cast<char*>(nullptr));
      std::_Exit(127);
    }
    ::close(fds[1]);
    std::string number;
    if (pid > 0 && wait_for_output(fds[0], "\n", 20, number)) display = ":" + number.substr(0, number.find('\n'));
    ::close(fds[0]);
  }
  void stop() {
    if (pid > 0) {
      ::kill(pid, SIGTERM);
      ::waitpid(pid, nullptr, 0);
    }
    pid = -1;
  }
  ~PrivateXServer() { stop(); }
  PrivateXServer(const PrivateXServer&) = delete;
  PrivateXServer& operator=(const PrivateXServer&) = delete;
};

}  // namespace rbtest
