/*
 * Collects the canvas groups from an object up to the root and keeps the list until the object or
 * either change counter differs.
 */
#include "platform/ui/GroupsAbove.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace rb {

const std::vector<const CanvasGroup*>& GroupsAbove::of(const GameObject& o) const {
  const uint64_t hierarchy = Transform::hierarchy_count(), groups = CanvasGroup::made_or_gone();
  // The reference is to the member list, so a later rebuild changes it.
  if (seen_object_ == &o && seen_hierarchy_ == hierarchy && seen_groups_ == groups) return groups_;
  groups_.clear();
  for (const Transform* t = &o.transform(); t; t = t->parent())
    for (const CanvasGroup* g : t->game_object().get_components<CanvasGroup>()) groups_.push_back(g);
  seen_object_ = &o;
  seen_hierarchy_ = hierarchy;
  seen_groups_ = groups;
  return groups_;
}

}  // namespace rb
