#include "platform/ui/EventTrigger.h"

#include <algorithm>

namespace rb {

void EventTrigger::add(PointerEventKind kind, Callback fn) { entries_.push_back({kind, std::move(fn)}); }

bool EventTrigger::wants(PointerEventKind kind) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.kind == kind; });
}

void EventTrigger::on_pointer_event(PointerEventKind kind, const PointerEventData& data) {
  // A callback may add entries; run those that were there when it came.
  const size_t n = entries_.size();
  for (size_t i = 0; i < n && i < entries_.size(); ++i)
    if (entries_[i].kind == kind && entries_[i].fn) {
      const Callback fn = entries_[i].fn;
      fn(data);
    }
}

}  // namespace rb
