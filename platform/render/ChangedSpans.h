#pragma once
// Which parts of a buffer changed since the copy last sent to the GPU: the
// overlay batches upload only those, so a frame that draws what the frame
// before drew uploads nothing.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace rb {

struct ByteSpan {
  size_t offset = 0, size = 0;
};

// The stretches of `now` that differ from `before`, compared in blocks of
// `block` bytes (neighbouring changed blocks join into one stretch, so a
// few bytes changing cost one small upload each). Bytes past the end of
// `before` count as changed; a shorter `now` changes nothing it still holds.
std::vector<ByteSpan> changed_spans(const uint8_t* before, size_t before_size, const uint8_t* now, size_t now_size,
                                    size_t block = 1024);

}  // namespace rb
