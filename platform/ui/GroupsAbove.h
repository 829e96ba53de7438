#pragma once
// The canvas groups on an object and above it, nearest first, found once and
// looked up again only when a group is made or destroyed or a parent changes
// anywhere. Their flags are read as they are at each use, so a group switched
// off or made non-interactable counts at once.
#include <cstdint>
#include <vector>

namespace rb {

class CanvasGroup;
class GameObject;

class GroupsAbove {
 public:
  const std::vector<const CanvasGroup*>& of(const GameObject& o) const;

 private:
  mutable std::vector<const CanvasGroup*> groups_;
  mutable const GameObject* seen_object_ = nullptr;
  mutable uint64_t seen_hierarchy_ = 0, seen_groups_ = 0;
};

}  // namespace rb
