/*
 * Fills a buffer with bytes from getrandom, looping over short reads and retrying interrupted
 * calls; any other failure aborts, so callers never get a partly filled buffer.
 */
#include "platform/net/SystemRandom.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace rb::net {

void system_random(uint8_t* out, size_t size) {
  size_t got = 0;
  while (got < size) {
    const ssize_t n = getrandom(out + got, size - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      std::fprintf(stderr, "rebound-tanks: the system's random source cannot be read\n");
      std::abort();
    }
    got += static_cast<size_t>(n);
  }
}

}  // namespace rb::net
