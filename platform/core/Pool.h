#pragma once
// Small-object storage for objects and components, which a game makes and
// destroys by the thousand (shells, sparks, explosions). Blocks of one size
// class are carved from large chunks and recycled through a free list, so a
// copy and its destruction cost a few pointer moves instead of a trip through
// the general allocator, and the parts of one copy sit close together.
// Main thread only, like everything the engine owns. Sanitizer builds use the
// general allocator so that use-after-free is still caught.
#include <cstddef>

namespace rb::pool {

void* allocate(std::size_t bytes);
void release(void* p, std::size_t bytes) noexcept;

// An allocator over the same storage, for the small lists every object
// carries (its components, a transform's children).
template <class T>
struct Allocator {
  using value_type = T;
  Allocator() = default;
  template <class U>
  Allocator(const Allocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(::rb::pool::allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { ::rb::pool::release(p, n * sizeof(T)); }
  friend bool operator==(const Allocator&, const Allocator&) { return true; }
};

}  // namespace rb::pool

// Gives a class pooled storage; sized delete brings back the dynamic size of
// a class with a virtual destructor.
#define RB_POOLED_STORAGE                                                              \
  static void* operator new(std::size_t n) { return ::rb::pool::allocate(n); }         \
  static void operator delete(void* p, std::size_t n) noexcept { ::rb::pool::release(p, n); }
