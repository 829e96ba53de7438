#pragma once
// Weak references. Every object and component owns a Life block; a Ref reads
// as none once its target has really been destroyed (at the frame end, not
// when destroy is asked for), so "if it still exists" tests work everywhere.
// Single-threaded by design: the counts are plain integers.
#include <cstdint>
#include <type_traits>
#include <utility>

namespace rb {

struct Life {
  uint32_t refs = 0;
  bool alive = true;
};

// Out of line on purpose: inlined, the compiler cannot see that the count
// keeps a shared block alive and warns of a use after free.
void release_life(Life* l);
// Blocks come from a free list: objects are made and destroyed in bursts.
Life* new_life();

void release_dead(Life* l);

// Owners hold one of these; it frees the block once no Ref points at it.
class LifeOwner {
 public:
  LifeOwner() : life_(new_life()) {}
  LifeOwner(const LifeOwner&) = delete;
  LifeOwner& operator=(const LifeOwner&) = delete;
  ~LifeOwner() {
    life_->alive = false;
    if (life_->refs == 0) release_dead(life_);
  }
  Life* life() const { return life_; }

 private:
  Life* life_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { reset(p); }
  Ref(T& p) { reset(&p); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : ptr_(o.raw()), life_(o.life_block()) { acquire(); }
  Ref(const Ref& o) : ptr_(o.ptr_), life_(o.life_) { acquire(); }
  Ref(Ref&& o) noexcept : ptr_(o.ptr_), life_(o.life_) { o.ptr_ = nullptr; o.life_ = nullptr; }
  Ref& operator=(const Ref& o) {
    if (this != &o) {
      Life* old = life_;
      ptr_ = o.ptr_;
      life_ = o.life_;
      acquire();
      release(old);
    }
    return *this;
  }
  Ref& operator=(Ref&& o) noexcept {
    if (this != &o) {
      release(life_);
      ptr_ = o.ptr_;
      life_ = o.life_;
      o.ptr_ = nullptr;
      o.life_ = nullptr;
    }
    return *this;
  }
  Ref& operator=(T* p) { reset(p); return *this; }
  ~Ref() { release(life_); }

  T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

  // For conversions; do not dereference.
  T* raw() const { return ptr_; }
  Life* life_block() const { return life_; }

  void reset(T* p = nullptr) {
    Life* old = life_;
    ptr_ = p;
    life_ = p ? p->life() : nullptr;
    acquire();
    release(old);
  }

 private:
  void acquire() { if (life_) ++life_->refs; }
  static void release(Life* l) {
    if (l) release_life(l);
  }
  T* ptr_ = nullptr;
  Life* life_ = nullptr;
};

}  // namespace rb
