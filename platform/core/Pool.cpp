/*
 * Rounds requests of 1 to 1024 bytes up to a multiple of 16 and serves them from that size's free
 * list, or else from the tail of the newest 64 KiB chunk; zero and larger sizes go to the general
 * allocator. Both calls work out the size class from the byte count, so release must be given the
 * count that allocate got.
 */
#include "platform/core/Pool.h"

#include <array>
#include <memory>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define RB_POOL_PASSTHROUGH 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RB_POOL_PASSTHROUGH 1
#endif
#endif

namespace rb::pool {

#ifndef RB_POOL_PASSTHROUGH
namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargest = 1024;           // bigger objects use the general allocator
constexpr std::size_t kChunkBytes = 64 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

struct Pools {
  std::array<FreeBlock*, kLargest / kGrain + 1> free{};
  std::vector<std::unique_ptr<std::byte[]>> chunks;
  std::byte* cursor = nullptr;   // unused tail of the newest chunk
  std::size_t left = 0;
};

// Never destroyed: objects released during static destruction still have a
// home to go back to.
Pools& P() {
  static Pools* p = new Pools;
  return *p;
}

// 1 to 16 bytes give class 1, 17 gives 2 and 1024 gives 64, so slot 0 of the free array stays
// empty.
std::size_t size_class(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain; }

}  // namespace
#endif

void* allocate(std::size_t bytes) {
#ifdef RB_POOL_PASSTHROUGH
  return ::operator new(bytes);
#else
  if (bytes == 0 || bytes > kLargest) return ::operator new(bytes);
  Pools& p = P();
  const std::size_t k = size_class(bytes);
  if (FreeBlock* b = p.free[k]) {
    p.free[k] = b->next;
    return b;
  }
  const std::size_t rounded = k * kGrain;
  // A tail too short for this block is left behind, at most 1008 bytes.
  if (p.left < rounded) {
    p.chunks.emplace_back(new std::byte[kChunkBytes]);
    p.cursor = p.chunks.back().get();
    p.left = kChunkBytes;
  }
  void* out = p.cursor;
  p.cursor += rounded;
  p.left -= rounded;
  return out;
#endif
}

void release(void* ptr, std::size_t bytes) noexcept {
  if (!ptr) return;
#ifdef RB_POOL_PASSTHROUGH
  ::operator delete(ptr);
  (void)bytes;
#else
  if (bytes == 0 || bytes > kLargest) {
    ::operator delete(ptr);
    return;
  }
  Pools& p = P();
  const std::size_t k = size_class(bytes);
  // The link overwrites the dead object's first bytes; even the smallest block, 16 bytes, has room
  // for it.
  auto* b = static_cast<FreeBlock*>(ptr);
  b->next = p.free[k];
  p.free[k] = b;
#endif
}

}  // namespace rb::pool
