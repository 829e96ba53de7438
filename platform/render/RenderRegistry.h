#pragma once
// Every live component of one drawable kind, so the renderer walks a short
// list instead of every object. Components join when made and leave when
// destroyed; whether they are drawn is decided by their enabled and active
// flags at draw time.
#include <algorithm>
#include <vector>

namespace rb {

template <class T>
class RenderRegistry {
 public:
  static std::vector<T*>& all() {
    static std::vector<T*>* list = new std::vector<T*>();  // outlives static teardown
    return *list;
  }
  static void add(T* c) { all().push_back(c); }
  static void remove(T* c) {
    auto& v = all();
    auto it = std::find(v.begin(), v.end(), c);
    if (it != v.end()) v.erase(it);  // keeps creation order
  }
};

}  // namespace rb
