/*
 * Walks the new bytes block by block against the old copy and merges adjoining changed blocks into
 * one span.
 */
#include "platform/render/ChangedSpans.h"

#include <algorithm>
#include <cstring>

namespace rb {

std::vector<ByteSpan> changed_spans(const uint8_t* before, size_t before_size, const uint8_t* now, size_t now_size,
                                    size_t block) {
  std::vector<ByteSpan> out;
  // A block of 0 would never advance the loop.
  block = std::max<size_t>(block, 1);
  const size_t common = std::min(before_size, now_size);
  for (size_t at = 0; at < now_size; at += block) {
    const size_t n = std::min(block, now_size - at);
    // A block reaching past the common length counts as changed whole.
    const bool same = at + n <= common && std::memcmp(before + at, now + at, n) == 0;
    if (same) continue;
    if (!out.empty() && out.back().offset + out.back().size == at)
      out.back().size += n;
    else
      out.push_back({at, n});
  }
  return out;
}

}  // namespace rb
