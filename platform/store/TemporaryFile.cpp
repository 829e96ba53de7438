/*
 * Creates a new file under a name made from the process id, a counter and the clock, trying up to
 * 64 names.
 */
#include "platform/store/TemporaryFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>

namespace rb {

int create_temporary(const std::string& path, std::string& tmp) {
  static uint64_t counter = 0;
  for (int attempt = 0; attempt < 64; ++attempt) {
    const auto salt = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    tmp = path + "." + std::to_string(::getpid()) + "-" + std::to_string(++counter) + "-" +
          std::to_string(salt % 1000000007) + kTemporarySuffix;
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    // Only a name already taken earns another try; other failures return at once with errno set by
    // open.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace rb
