#include "platform/core/Ref.h"

#include <vector>

namespace rb {

namespace {
std::vector<Life*>& free_list() {
  // Never destroyed: blocks may still be released during program exit.
  static auto* list = new std::vector<Life*>;
  return *list;
}
}  // namespace

Life* new_life() {
  auto& list = free_list();
  if (list.empty()) return new Life;
  Life* l = list.back();
  list.pop_back();
  *l = Life{};
  return l;
}

void release_dead(Life* l) { free_list().push_back(l); }

void release_life(Life* l) {
  if (--l->refs == 0 && !l->alive) release_dead(l);
}

}  // namespace rb
