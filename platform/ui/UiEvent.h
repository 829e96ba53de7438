#pragma once
// A list of listeners, as the interface's click and change events hold.
// Listeners added or removed while it is invoked take effect next time.
#include <functional>
#include <utility>
#include <vector>

namespace rb {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  int add_listener(Listener fn) {
    listeners_.push_back({++last_id_, std::move(fn)});
    return last_id_;
  }
  void remove_listener(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
      if (it->first == id) { listeners_.erase(it); return; }
  }
  void remove_all_listeners() { listeners_.clear(); }
  size_t listener_count() const { return listeners_.size(); }

  void invoke(Args... args) const {
    const auto copy = listeners_;  // a listener may change the list
    for (auto& l : copy) l.second(args...);
  }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int last_id_ = 0;
};

}  // namespace rb
