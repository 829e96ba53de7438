#pragma once
// Callbacks for chosen pointer events on its element, in the order added:
//   trigger.add(rb::PointerEventKind::Enter, [this](const auto&) { hover(); });
// A kind with no entry is left to the element's parents.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"

namespace rb {

class EventTrigger : public Component, public PointerHandler {
 public:
  using Callback = std::function<void(const PointerEventData&)>;

  void add(PointerEventKind kind, Callback fn);
  void clear() { entries_.clear(); }

  bool wants(PointerEventKind kind) const override;
  void on_pointer_event(PointerEventKind kind, const PointerEventData& data) override;

 private:
  struct Entry {
    PointerEventKind kind;
    Callback fn;
  };
  std::vector<Entry> entries_;
};

}  // namespace rb
