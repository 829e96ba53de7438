#pragma once
// A 64-bit fingerprint of a state, folded word by word. Two runs that fold
// the same words in the same order get the same value; one bit of
// difference anywhere changes it. Floats go in by their bits, so the
// fingerprint tells apart results that print alike.
#include <cstdint>
#include <cstring>

#include "platform/core/Math.h"

namespace rb {

class Digest {
 public:
  void add(uint64_t word) {
    // A multiply-rotate step per word, and a finisher in value().
    h_ = (h_ ^ word) * 0x100000001b3ull;
    h_ = (h_ << 29) | (h_ >> 35);
  }
  void add(int v) { add(static_cast<uint64_t>(static_cast<int64_t>(v))); }
  void add(bool v) { add(static_cast<uint64_t>(v ? 1 : 0)); }
  void add(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    add(static_cast<uint64_t>(bits));
  }
  void add(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    add(bits);
  }
  void add(const Vec3& v) {
    add(v.x);
    add(v.y);
    add(v.z);
  }
  void add(const Quat& q) {
    add(q.x);
    add(q.y);
    add(q.z);
    add(q.w);
  }
  uint64_t value() const {
    uint64_t z = h_ + 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }

 private:
  uint64_t h_ = 0xcbf29ce484222325ull;
};

}  // namespace rb
